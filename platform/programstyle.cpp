#include "platform/programstyle.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <optional>
#include <vector>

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

// Whether two palettes hold the same brushes apart from the text on buttons,
// and draw in the same colour group.
bool sameButButtonText(const QPalette &a, const QPalette &b) {
  if (a.currentColorGroup() != b.currentColorGroup())
    return false;
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
    for (int role = 0; role < QPalette::NColorRoles; ++role)
      if (role != QPalette::ButtonText &&
          a.brush(group, QPalette::ColorRole(role)) != b.brush(group, QPalette::ColorRole(role)))
        return false;
  return true;
}

class ProgramStyle : public QProxyStyle {
public:
  explicit ProgramStyle(QStyle *base)
      : QProxyStyle(base),
        keepsSectionsByColour_(
            base && base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {}

  QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                     const QWidget *widget) const override {
    // Asked with a plain option or none when an extension button is made.
    if ((!option || option->type == QStyleOption::SO_Default) &&
        (which == SP_ToolBarHorizontalExtensionButton ||
         which == SP_ToolBarVerticalExtensionButton))
      return QIcon(new StyleIconOnDemand(baseStyle(), which, option, widget));
    return QProxyStyle::standardIcon(which, option, widget);
  }

  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override {
    if (element == CE_HeaderSection && keepsSectionsByColour_) {
      if (const auto *header = qstyleoption_cast<const QStyleOptionHeaderV2 *>(option))
        return drawSection(*header, painter, widget);
      if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option))
        return drawSection(*header, painter, widget);
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

private:
  // The Fusion style draws a header section once per size, state and
  // palette, and keeps the drawing; it tells palettes apart by identity, not
  // by colour. A header gives each section a palette of its own, with the
  // section's text colour set in it, so no section was ever drawn from what
  // was kept: each paint of a grid drew every section anew, and kept it. The
  // section's background does not show the text colour; sections whose
  // palettes differ in that colour alone are drawn with one of them.
  template <class Option>
  void drawSection(const Option &option, QPainter *painter, const QWidget *widget) const {
    Option same(option);
    same.palette = sectionPalette(option.palette);
    QProxyStyle::drawControl(CE_HeaderSection, &same, painter, widget);
  }

  const QPalette &sectionPalette(const QPalette &palette) const {
    for (const QPalette &kept : sectionPalettes_)
      if (sameButButtonText(kept, palette))
        return kept;
    constexpr size_t kKept = 8;
    if (sectionPalettes_.size() == kKept)
      sectionPalettes_.erase(sectionPalettes_.begin());
    sectionPalettes_.push_back(palette);
    return sectionPalettes_.back();
  }

  const bool keepsSectionsByColour_;
  mutable std::vector<QPalette> sectionPalettes_;
};

} // namespace

void useProgramStyle() {
  // Over the very style the application has chosen (the desktop's, or the
  // one the user asked for), which the program's style then owns.
  QApplication::setStyle(new ProgramStyle(QApplication::style()));
}

} // namespace kt36::platform
