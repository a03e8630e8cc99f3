#pragma once

// A dialog that another dialog opens with an argument or for a result (the
// DTMF special call, the 5-Tone special call, the user tone set) is opened
// through a seam: the caller asks the seam, the seam runs the real dialog, and
// a test puts a script in the dialog's place for as long as it needs it.
//
//   using SpecialSeam = DialogSeam<std::optional<QString>(QWidget *, const Call &)>;
//   SpecialSeam &seam = ...;                       // the folder's one instance
//   if (auto code = seam.open(this, call)) ...;    // the caller
//   auto script = seam.script([](QWidget *, const Call &) { return "120A345"; });
//
// The seam holds its real opener from the start; until the dialog is built
// the folder's opener answers as Cancel would.

#include <functional>
#include <utility>

class QWidget;

namespace kt36::platform {

template <class Signature> class DialogSeam;

template <class Result, class... Args> class DialogSeam<Result(QWidget *, Args...)> {
public:
  using Opener = std::function<Result(QWidget *owner, Args...)>;

  explicit DialogSeam(Opener real) : real_(std::move(real)) {}

  // Opens the dialog modally over `owner` and returns what it gives.
  Result open(QWidget *owner, Args... args) const {
    // A copy: the opener may replace the script while it runs.
    const Opener opener = script_ ? script_ : real_;
    return opener(owner, std::forward<Args>(args)...);
  }

  // Replaces the real dialog (the dialog's own folder, once it is built).
  void setRealOpener(Opener real) { real_ = std::move(real); }

  // While the returned object lives, `fake` answers in the dialog's place.
  class Script {
  public:
    Script(Script &&other) noexcept : seam_(std::exchange(other.seam_, nullptr)) {}
    Script(const Script &) = delete;
    Script &operator=(const Script &) = delete;
    Script &operator=(Script &&) = delete;
    ~Script() {
      if (seam_)
        seam_->script_ = nullptr;
    }

  private:
    friend class DialogSeam;
    explicit Script(DialogSeam *seam) : seam_(seam) {}
    DialogSeam *seam_;
  };
  [[nodiscard]] Script script(Opener fake) {
    script_ = std::move(fake);
    return Script(this);
  }

private:
  Opener real_;
  Opener script_;
};

} // namespace kt36::platform
