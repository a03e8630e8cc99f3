/*
 * Helpers for building dialogs, showing stored values in lists and converting small texts. The
 * combo box lookups copy the item texts into a list and hand it to the list forms, so both follow
 * the same fallbacks. Stored values take another path: a value with an item selects it, and one
 * without goes to the list's registered repair or is shown as a marked value. A dialog built here
 * has buttons without captions until SetOkCancelCaptions is called.
 */
#include "core/formhelpers.h"

#include "core/channels.h"
#include "core/channelvalues.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "platform/dropdownlist.h"
#include "platform/numeric.h"
#include "platform/okrepairs.h"
#include "platform/textbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <limits>

namespace kt36 {

namespace {

constexpr int kTextOkButton = 101;     // "&OK"
constexpr int kTextCancelButton = 102; // "&Cancel"

} // namespace

// The dialog must not have a layout yet, and content must not belong to another one, because the
// new outer layout takes both places. The buttons are children of the dialog, which deletes them.
void layOutOkCancelDialog(QDialog &dialog, QLayout *content, QPushButton *&commandOK,
                          QPushButton *&commandCancel) {
  commandOK = new QPushButton(&dialog);
  commandOK->setObjectName(QStringLiteral("CommandOK"));
  commandOK->setDefault(true);
  commandCancel = new QPushButton(&dialog);
  commandCancel->setObjectName(QStringLiteral("CommandCancel"));
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(commandOK);
  buttons->addWidget(commandCancel);
  auto *layout = new QVBoxLayout(&dialog);
  layout->addLayout(content);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // The dialog follows its layout's size hint, so it also resizes when captions change length with
  // the language.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SetOkCancelCaptions(QAbstractButton *commandOK, QAbstractButton *commandCancel) {
  if (commandOK)
    commandOK->setText(GetLangText(kTextOkButton));
  if (commandCancel)
    commandCancel->setText(GetLangText(kTextCancelButton));
}

// ---- Lists -----------------------------------------------------------------------

QStringList comboItems(const QComboBox *combo) {
  QStringList items;
  // A null combo reads as an empty list, which is what lets the combo forms of the lookups accept
  // null.
  if (!combo)
    return items;
  items.reserve(combo->count());
  for (int i = 0; i < combo->count(); ++i)
    items << combo->itemText(i);
  return items;
}

QString ComboItemByText(const QStringList &items, const QString &text) {
  if (items.isEmpty())
    return QString();
  for (const QString &item : items) {
    if (item == text)
      return item;
  }
  return items.front();
}

QString ComboItemByText(const QComboBox *combo, const QString &text) {
  return ComboItemByText(comboItems(combo), text);
}

QString ComboItemByIndex(const QStringList &items, int index) {
  if (items.isEmpty())
    return QString();
  if (index >= 0 && index < items.size())
    return items.at(index);
  return items.front();
}

QString ComboItemByIndex(const QComboBox *combo, int index) {
  return ComboItemByIndex(comboItems(combo), index);
}

int ComboIndexOfText(const QStringList &items, const QString &text, int defaultIndex) {
  // The two fallbacks differ: with items "A", "B" and defaultIndex 1, an empty text gives 1 but
  // "C" gives 0. defaultIndex is returned without a check against the list, so it may also be -1.
  if (items.isEmpty() || text.isEmpty())
    return defaultIndex;
  const auto found = items.indexOf(text);
  return found < 0 ? 0 : static_cast<int>(found);
}

QString ComboItemOrDefault(int position, const QComboBox *combo, int defaultIndex) {
  return ComboItemOrDefault(position, comboItems(combo), defaultIndex);
}

int ComboIndexOfText(const QComboBox *combo, const QString &text, int defaultIndex) {
  return ComboIndexOfText(comboItems(combo), text, defaultIndex);
}

void ComboAddUnique(QComboBox *combo, const QString &text) {
  // The comparison is case-sensitive, so "Off" and "OFF" can both be in the list.
  if (combo && !comboItems(combo).contains(text))
    combo->addItem(text);
}

// ---- Stored values in lists ----------------------------------------------------------

namespace {

// The item for a stored value is missing: the table's repair, or the mark.
void showMissingItem(platform::DropDownList *list, const QString &stored, int repairItem) {
  // A list with a registered repair never reaches the mark here. A repairItem outside the list
  // falls back to item 0, as item 7 of a list of five does, and an empty list gets -1.
  if (platform::okRepairOf(list, platform::OkRepairKind::ListItem)) {
    if (repairItem >= 0 && repairItem < list->ListCount())
      list->showRepair(repairItem);
    else
      list->showRepair(list->ListCount() > 0 ? 0 : -1);
    return;
  }
  MarkStoredValue(list, stored);
}

} // namespace

void ShowStoredIndex(platform::DropDownList *list, int index, const QString &stored,
                     int repairItem) {
  if (index >= 0 && index < list->ListCount())
    list->setListIndex(index);
  else
    showMissingItem(list, stored, repairItem);
}

void ShowStoredText(platform::DropDownList *list, const QString &text, const QString &stored,
                    int repairItem) {
  // setText reports whether an item matched, so the missing-item path runs only when none did.
  if (!list->setText(text))
    showMissingItem(list, stored, repairItem);
}

void MarkStoredValue(platform::DropDownList *list, const QString &stored) {
  // The mark the grids give such a value too; a language file without the
  // tip's text still shows the value itself.
  const QString tip = messageText(MessageText::MarkedValueTip);
  // Without "%1" in the tip, arg() would have nowhere to put the value, and the tooltip would not
  // show it.
  list->markStoredValue(markedStoredValue(stored),
                        tip.contains(QLatin1String("%1")) ? tip.arg(stored) : stored);
}

// ---- DTMF digits --------------------------------------------------------------------

QString DtmfStoredToText(const QString &text) {
  QString shown = text;
  // Works on a copy, one character at a time, so the length stays the same: "1E2F" becomes "1*2#".
  for (QChar &ch : shown) {
    if (ch == QLatin1Char('E'))
      ch = QLatin1Char('*');
    else if (ch == QLatin1Char('F'))
      ch = QLatin1Char('#');
  }
  return shown;
}

QString DtmfTextToStored(const QString &text) {
  QString stored = text;
  for (QChar &ch : stored) {
    if (ch == QLatin1Char('*'))
      ch = QLatin1Char('E');
    else if (ch == QLatin1Char('#'))
      ch = QLatin1Char('F');
  }
  return stored;
}

QString normalizedDtmfOwnId(const QString &ownId) {
  constexpr int kOwnIdLength = 3;
  if (!platform::isAsciiDigits(ownId))
    return QString(kOwnIdLength, QLatin1Char('0'));
  // The last argument makes leftJustified cut as well as pad: "12345" becomes "123".
  return ownId.leftJustified(kOwnIdLength, QLatin1Char('0'), true);
}

// ---- Numbers and names ---------------------------------------------------------------

QString ByteToHex2(std::uint8_t value) {
  // arg() writes hexadecimal letters in lower case, hence toUpper(): 200 gives "c8", then "C8".
  return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QString OctalPadded(int value, int width) {
  // Widened before abs(), because the magnitude of the smallest int does not fit an int. The sign
  // is added after padding and does not count towards width: -8 with width 3 gives "-010".
  const QString digits = QString::number(std::abs(static_cast<long long>(value)), 8);
  const QString padded = digits.rightJustified(std::max(width, 0), QLatin1Char('0'));
  return value < 0 ? QLatin1Char('-') + padded : padded;
}

QString FileNameOfPath(const QString &path) {
  // lastIndexOf gives -1 for a separator that is absent, so the larger result is the last
  // separator of either kind, also in mixed paths: "C:\a/b.dat" gives "b.dat".
  const auto cut =
      std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  return cut < 0 ? path : path.mid(cut + 1);
}

std::int32_t ValOrDefault(const QString &text, std::int32_t defaultValue) {
  if (text.isEmpty())
    return defaultValue;
  const auto value = platform::parseNumber(text);
  // NaN has to be refused here, since both range comparisons below are false for it.
  if (!value || !std::isfinite(*value))
    return defaultValue;
  // A number the 32-bit result cannot hold is no better than no number.
  const double limitLow = static_cast<double>(std::numeric_limits<std::int32_t>::min()) - 0.5;
  const double limitHigh = static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 0.5;
  // Refuses huge values such as 1e30 before rounding, so the result fits a long long. The
  // half-unit margin leaves values at the very edge to the check after rounding.
  if (*value < limitLow || *value > limitHigh)
    return defaultValue;
  const long long rounded = platform::roundHalfEven(*value);
  // 2147483647.5 passes the first check but rounds to the even 2147483648, one too many for the
  // result, so the range is tested again.
  if (rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max())
    return defaultValue;
  return static_cast<std::int32_t>(rounded);
}

// ---- Widgets --------------------------------------------------------------------------

void DisableTextMenu(QWidget *textBox) {
  if (!textBox)
    return;
  // TextBox has its own switch for the menu, so its context menu policy is left alone; other
  // widgets are handled through the policy.
  if (auto *box = qobject_cast<platform::TextBox *>(textBox))
    box->setContextMenuEnabled(false);
  else
    textBox->setContextMenuPolicy(Qt::PreventContextMenu);
}

void RestoreTextMenu(QWidget *textBox) {
  if (!textBox)
    return;
  // Other widgets get Qt's default policy, whatever policy they had before DisableTextMenu.
  if (auto *box = qobject_cast<platform::TextBox *>(textBox))
    box->setContextMenuEnabled(true);
  else
    textBox->setContextMenuPolicy(Qt::DefaultContextMenu);
}

void centreWindow(QWidget *window) {
  if (!window)
    return;
  // Takes the parent's top-level window, since the frame of a nested widget would not be in screen
  // coordinates.
  const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  QRect area;
  // A parent that is hidden, such as a main window not shown yet, counts as none, and the screen
  // is used.
  if (owner && owner->isVisible()) {
    area = owner->frameGeometry();
  } else {
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
      return;
    area = screen->availableGeometry();
  }
  // The size is read now, so the window should have its final size before this call. On a free
  // area of 800 by 600 at 0, 0 the centre is 399, 299, and a window of 200 by 100 moves to 299,
  // 249.
  const QSize size = window->frameGeometry().size();
  window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

} // namespace kt36
