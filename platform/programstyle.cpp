#include "platform/programstyle.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <optional>

namespace kt36::platform {

namespace {

// A standard icon of the style, asked of it when it is first needed. Every
// question goes to that icon, so it draws as the style's own does.
class StyleIconOnDemand : public QIconEngine {
public:
  // option: none, or a plain QStyleOption (kept as a copy).
  StyleIconOnDemand(const QStyle *style, QStyle::StandardPixmap which, const QStyleOption *option,
                    const QWidget *widget)
      : style_(const_cast<QStyle *>(style)), which_(which), widget_(const_cast<QWidget *>(widget)) {
    if (option) {
      option_ = *option;
      styleObject_ = option->styleObject;
    }
  }

  QIconEngine *clone() const override { return new StyleIconOnDemand(*this); }
  QString key() const override { return QStringLiteral("StyleIconOnDemand"); }

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, 1.0, mode, state);
  }
  // size is in device pixels; the icon is asked in the window's pixels at
  // that scale, which it turns back into the same device pixels.
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return scale > 1 ? icon().pixmap(size / scale, scale, mode, state)
                     : icon().pixmap(size, 1.0, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  QString iconName() override { return icon().name(); }
  bool isNull() override { return icon().isNull(); }
  void virtual_hook(int id, void *data) override {
    if (id == QIconEngine::ScaledPixmapHook) {
      auto *argument = static_cast<QIconEngine::ScaledPixmapArgument *>(data);
      argument->pixmap =
          scaledPixmap(argument->size, argument->mode, argument->state, argument->scale);
    } else if (id == QIconEngine::IsNullHook) {
      *static_cast<bool *>(data) = isNull();
    } else {
      QIconEngine::virtual_hook(id, data);
    }
  }

private:
  const QIcon &icon() {
    if (!asked_) {
      asked_ = true;
      if (option_)
        option_->styleObject = styleObject_;
      if (style_)
        icon_ = style_->standardIcon(which_, option_ ? &*option_ : nullptr, widget_);
    }
    return icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QPointer<QWidget> widget_;
  std::optional<QStyleOption> option_;
  // The widget the option was made for, which may be gone by then.
  QPointer<QObject> styleObject_;
  bool asked_ = false;
  QIcon icon_;
};

class ProgramStyle : public QProxyStyle {
public:
  explicit ProgramStyle(QStyle *base) : QProxyStyle(base) {}

  QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                     const QWidget *widget) const override {
    // Asked with a plain option or none when an extension button is made.
    if ((!option || option->type == QStyleOption::SO_Default) &&
        (which == SP_ToolBarHorizontalExtensionButton ||
         which == SP_ToolBarVerticalExtensionButton))
      return QIcon(new StyleIconOnDemand(baseStyle(), which, option, widget));
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

} // namespace

void useProgramStyle() {
  // Over the very style the application has chosen (the desktop's, or the
  // one the user asked for), which the program's style then owns.
  QApplication::setStyle(new ProgramStyle(QApplication::style()));
}

} // namespace kt36::platform
