#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

namespace kt36::platform {

// ControlArray: the controls of one name, by the indexes the form gives them
// (Combo1(0), Combo1(3) ...). Indexes the form has no control for give
// nullptr; iterating visits every index from 0 up, gaps as nullptr.
template <class Control> class ControlArray {
public:
  explicit ControlArray(QString name = QString()) : name_(std::move(name)) {}
  // The array's name as the form gives it ("Combo1").
  const QString &name() const { return name_; }

  Control *operator[](int index) const {
    return index >= 0 && index < static_cast<int>(items_.size())
               ? items_[static_cast<std::size_t>(index)]
               : nullptr;
  }
  Control *operator()(int index) const { return (*this)[index]; }
  void set(int index, Control *control) {
    if (index < 0)
      return;
    if (index >= static_cast<int>(items_.size()))
      items_.resize(static_cast<std::size_t>(index) + 1, nullptr);
    items_[static_cast<std::size_t>(index)] = control;
  }
  // The lowest and highest index with a control; -1 for an empty array.
  int LBound() const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i])
        return static_cast<int>(i);
    return -1;
  }
  int UBound() const {
    for (std::size_t i = items_.size(); i-- > 0;)
      if (items_[i])
        return static_cast<int>(i);
    return -1;
  }
  // The index of a control of this array; -1 for any other.
  int indexOf(const QObject *control) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (control && items_[i] == control)
        return static_cast<int>(i);
    return -1;
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  QString name_;
  std::vector<Control *> items_;
};

} // namespace kt36::platform
