#include "core/formlanguage.h"

#include "core/langtext.h"
#include "core/messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace kt36 {

namespace {

constexpr int kFontNameId = 20;
constexpr int kFontSizeId = 21;
// Font sizes that can be read on a screen; a size outside them in a language
// file (a typing slip such as 100000) leaves the form's font as designed.
constexpr int kSmallestFontSize = 6;
constexpr int kLargestFontSize = 48;

// The leading whole number of a text ("1041", " 1041abc"), as ids were always
// read from tags; nothing when the text does not start with a digit.
std::optional<int> leadingNumber(const QString &text) {
  const QString t = text.trimmed();
  qsizetype n = 0;
  while (n < t.size() && n < 9 && t.at(n).isDigit() && t.at(n).unicode() < 128)
    ++n;
  if (n == 0)
    return std::nullopt;
  return t.left(n).toInt();
}

// A text that is a number as a whole: an id standing in for its text.
std::optional<int> wholeNumber(const QString &text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok)
    return std::nullopt;
  return v;
}

std::optional<int> idProperty(const QObject *object, const char *name) {
  const QVariant v = object->property(name);
  if (!v.isValid())
    return std::nullopt;
  if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
      v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::Short)
    return v.toInt();
  return leadingNumber(v.toString());
}

// The id of a caption or tooltip: the property when it holds a positive
// number; otherwise, where allowed, the current text when it is a number, which
// then moves into the property so the next call finds it there.
std::optional<int> textId(QObject *object, const char *property, const QString &current,
                          bool takeFromText) {
  if (const auto id = idProperty(object, property))
    return *id > 0 ? id : std::nullopt;
  if (!takeFromText)
    return std::nullopt;
  const auto id = wholeNumber(current);
  if (!id || *id <= 0)
    return std::nullopt;
  object->setProperty(property, *id);
  return id;
}

void relabelAction(QAction *action) {
  if (const auto id = textId(action, kLangIdProperty, action->text(), true))
    action->setText(GetLangText(*id));
  if (const auto id = textId(action, kLangTipIdProperty, action->toolTip(), true))
    action->setToolTip(GetLangText(*id));
}

QTabWidget *tabWidgetOfPage(QWidget *w) {
  auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
  if (!stack)
    return nullptr;
  auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget());
  if (!tabs || tabs->indexOf(w) < 0)
    return nullptr;
  return tabs;
}

void relabelTabPage(QTabWidget *tabs, QWidget *page) {
  const int index = tabs->indexOf(page);
  if (const auto id = textId(page, kLangIdProperty, tabs->tabText(index), false))
    tabs->setTabText(index, GetLangText(*id));
  if (const auto id = textId(page, kLangTipIdProperty, tabs->tabToolTip(index), true))
    tabs->setTabToolTip(index, GetLangText(*id));
}

void relabelWidget(QWidget *w) {
  if (QTabWidget *tabs = tabWidgetOfPage(w)) {
    relabelTabPage(tabs, w);
    return;
  }
  if (auto *menu = qobject_cast<QMenu *>(w)) {
    if (const auto id = textId(menu, kLangIdProperty, menu->title(), true))
      menu->setTitle(GetLangText(*id));
  } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
    if (const auto id = textId(button, kLangIdProperty, button->text(), false))
      button->setText(GetLangText(*id));
  } else if (auto *label = qobject_cast<QLabel *>(w)) {
    if (const auto id = textId(label, kLangIdProperty, label->text(), false))
      label->setText(GetLangText(*id));
  } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
    if (const auto id = textId(group, kLangIdProperty, group->title(), false))
      group->setTitle(GetLangText(*id));
  }
  if (const auto id = textId(w, kLangTipIdProperty, w->toolTip(), true))
    w->setToolTip(GetLangText(*id));
}

void applyLanguageFont(QWidget *form, const std::vector<QWidget *> &children) {
  const QString name = GetLangText(kFontNameId);
  const int size = wholeNumber(GetLangText(kFontSizeId)).value_or(0);
  const bool sizeUsable = size >= kSmallestFontSize && size <= kLargestFontSize;
  if (name.isEmpty() && !sizeUsable)
    return;
  QFont font = form->font();
  if (!name.isEmpty())
    font.setFamily(name);
  if (sizeUsable)
    font.setPointSize(size);
  form->setFont(font);
  // Pop-up menus and other child windows do not take their parent's font.
  for (QWidget *w : children)
    if (w->isWindow())
      w->setFont(font);
}

void setButtonCaption(QWidget *form, const char *name, const LangTexts &captions) {
  if (!form)
    return;
  if (auto *button = form->findChild<QAbstractButton *>(QString::fromLatin1(name)))
    button->setText(inLanguage(captions));
}

} // namespace

void setLangId(QObject *object, int id) {
  object->setProperty(kLangIdProperty, id);
}

void setLangTipId(QObject *object, int id) {
  object->setProperty(kLangTipIdProperty, id);
}

void ApplyFormLanguage(QWidget *form) {
  if (!form)
    return;
  if (const auto id = textId(form, kLangIdProperty, form->windowTitle(), false))
    form->setWindowTitle(GetLangText(*id));

  const QList<QWidget *> found = form->findChildren<QWidget *>();
  const std::vector<QWidget *> children(found.begin(), found.end());
  applyLanguageFont(form, children);

  // Actions shared by a menu and the toolbar are labelled once.
  std::vector<QAction *> actions;
  auto addAction = [&actions](QAction *a) {
    if (a && std::find(actions.begin(), actions.end(), a) == actions.end())
      actions.push_back(a);
  };
  for (QAction *a : form->findChildren<QAction *>())
    addAction(a);
  for (QAction *a : form->actions())
    addAction(a);
  for (QWidget *w : children) {
    relabelWidget(w);
    for (QAction *a : w->actions())
      addAction(a);
  }
  for (QAction *a : actions) {
    // A menu's own action shows the menu's title, which the menu carries.
    if (a->menu() && a->menu()->property(kLangIdProperty).isValid())
      continue;
    relabelAction(a);
  }
}

void SetCloseCaption(QWidget *form) {
  setButtonCaption(form, "CommandClose", messageTables().CloseCaptions);
}

void SetHelpCaption(QWidget *form) {
  setButtonCaption(form, "CommandHelp", messageTables().HelpCaptions);
}

void SetCloseHelpCaptions(QWidget *form) {
  SetCloseCaption(form);
  SetHelpCaption(form);
}

} // namespace kt36
