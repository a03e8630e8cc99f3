/*
 * Holds a constant table of the changes dialogs make to stored values by themselves, and finds the
 * row that covers a given control. The lookup by widget takes the form's name from the class of
 * the control's window and the control's name from its object name, then hands both to the lookup
 * by names. That one scans the table for a row of the same kind and form whose control pattern
 * fits. Nothing here carries out a repair: a row only describes one, and a null result means the
 * table has none.
 */
#include "platform/okrepairs.h"

#include <QMetaObject>
#include <QWidget>

#include <array>

namespace kt36::platform {

namespace {

using K = OkRepairKind;

// A row is identified by form, control and kind together: Text2 of Frm2Tone has one row for AtShow
// and another for AtOk. The control text is a pattern read by namesControl, so its spelling
// decides which controls it covers, while the rule text is not interpreted here. The array's size
// follows from the rows, so adding one needs no count changed.
constexpr std::array kRepairs = {
    // The channel dialog.
    OkRepair{"FrmCHEdit", "Text2", K::AtOk,
             "PttIdCode: a code of fewer than five characters is completed with \"0\" on the "
             "right"},
    OkRepair{"FrmCHEdit", "Text3", K::AtOk,
             "CustomCtcss: a tone outside 62.5 to 254.1 Hz becomes 151.1 Hz"},
    OkRepair{"FrmCHEdit", "Combo1(9)", K::AtShow,
             "SquelchMode: a mode the tone and the signalling do not allow shows the mode the "
             "list's rule chooses, which is stored"},
    OkRepair{"FrmCHEdit", "Combo1(7)", K::AtShow,
             "DtmfPttId: beside a FiveTonePttId of 1 or more it shows off, which is stored"},
    OkRepair{"FrmCHEdit", "Check4(0)", K::AtShow,
             "Reverse: beside TalkAround it shows unticked, which is stored"},

    // The options dialog.
    OkRepair{"FrmOption", "Combo1(25)", K::ListItem,
             "OptPf1Key: a function past the list shows \"Off\" and is stored as 0"},

    // The DTMF dialog.
    OkRepair{"FrmDTMF", "Combo1", K::AtOpen,
             "Ani above 1, SendTime above 4, PttIdMode above 3, DecodeResponse above 2 and "
             "FirstDigitDelay above 250 become 0; a Separator outside 10 to 15 becomes 14; a "
             "GroupCode outside 10 to 15 becomes off (255); a PauseTime of 4 or less becomes 0"},
    OkRepair{"FrmDTMF", "Check1", K::AtOpen, "SideTone above 1 becomes 0"},
    OkRepair{"FrmDTMF", "Text3", K::AtOpen,
             "OwnId: digits padded with \"0\" to three, anything else \"000\""},
    OkRepair{"FrmDTMF", "Combo1(9)", K::ListItem,
             "PreSendDelay without an item shows the first one (10 ms), stored as 1"},
    OkRepair{"FrmDTMF", "Combo1(10)", K::ListItem,
             "ResetTime without an item shows the first one (0.0 s), stored as 0"},
    OkRepair{"FrmDTMF", "Combo1(11)", K::ListItem,
             "PostSendDelay without an item shows the first one (10 ms), stored as 1"},
    OkRepair{"FrmDTMF", "Combo1(12)", K::ListItem,
             "PauseTime above 75 shows the first item (off), stored as 0"},

    // The 2-Tone dialog.
    OkRepair{"Frm2Tone", "Combo1", K::ListItem,
             "a timing outside its list shows its default item (0.5 s, 0.5 s, 1.0 s, 1000 ms, "
             "0.0 s), which is stored"},
    OkRepair{"Frm2Tone", "Combo2", K::ListItem,
             "a decode format or response outside its list shows the first item, which is "
             "stored"},
    OkRepair{"Frm2Tone", "Check1", K::AtShow, "the side tone above 1 becomes 0"},
    OkRepair{"Frm2Tone", "Text2", K::AtShow,
             "a tone A to D whose high byte is 0 or 255 becomes 321.7, 928.1, 626.5 or 2043.8 Hz; "
             "the decode tones and dividers of the format follow the tones"},
    OkRepair{"Frm2Tone", "Text2", K::AtOk,
             "a tone box outside 280 to 3116 Hz is brought to its nearer end, one that holds no "
             "number becomes 2000 Hz; the decode tones and dividers of the format follow it"},

    // The communication book.
    OkRepair{"FrmCommuBook", "MSFlexGrid1", K::AtClose,
             "the book is sorted when the dialog closes, by OK or Cancel"},

    // The emergency alarm dialog.
    OkRepair{"FrmAlert", "Combo1", K::ListItem,
             "a value outside a list shows its first item, which is stored (times of 0 s become "
             "1 s); an emergency channel that is no memory channel shows the lowest listed one; "
             "a DTMF code memory without a code shows the first memory with one"},
    OkRepair{"FrmAlert", "Combo2", K::ListItem,
             "a lone-worker time outside its list shows its first item, which is stored"},
    OkRepair{"FrmAlert", "Check1", K::AtShow, "AutoDetect above 1 becomes 0"},

    // The scan dialog.
    OkRepair{"FrmScan", "Combo1", K::ListItem,
             "a value outside a list shows its first item, which is stored; a priority channel "
             "that is no memory channel shows the lowest listed one, which is stored"},
    OkRepair{"FrmScan", "Combo1(6)", K::AtOpen,
             "a revert channel the priority mode does not offer becomes 0"},
    OkRepair{"FrmScan", "Check1", K::AtOpen, "EntryBeep above 1 becomes 0"},

    // The 5-Tone dialog.
    OkRepair{"Frm5Tone", "Combo1(3)", K::AtShow, "a TonePeriod outside 30 to 100 becomes 70"},
    OkRepair{"Frm5Tone", "Combo1(7)", K::AtShow, "a ValueC below 5 becomes 0"},
    OkRepair{"Frm5Tone", "Combo1(4-12)", K::ListItem,
             "TimeA, TimeTenths, TimeB, ValueC, FirstDigitDelay, PauseTime and PauseCode "
             "without an equal item, Tone5DecodeTime and AfterPauseDelay past their lists, show "
             "item 0, whose value is stored"},
    OkRepair{"Frm5Tone", "Combo5", K::ListItem,
             "a PTT-ID code's period outside 30 to 100 shows \"70\", which is stored"},
    OkRepair{"Frm5Tone", "MSHFlexGrid1", K::AtShow,
             "a call-list entry's DigitCount above 40 becomes 0, its Standard above 15 becomes "
             "0, its Period outside 30 to 100 becomes 70"},
    OkRepair{"Frm5Tone", "Text4", K::AtShow,
             "a PTT-ID code's DigitCount above 40 becomes 0, its Standard above 15 becomes 0"},
    OkRepair{"Frm5Tone", "MSHFlexGrid1", K::AtOk,
             "a call-list code that carries the own ID, or whose stored form reads as another "
             "code, is stored as that code, and its DigitCount follows it"},
    OkRepair{"Frm5Tone", "Text4", K::AtOk,
             "a PTT-ID code that carries the own ID, or whose stored form reads as another "
             "code, is stored as that code, and its DigitCount follows it"},
};

// The form a control stands on, by its class's name without namespaces.
QString formOf(const QWidget *control) {
  // window() climbs to the top-level widget, so frames and tab pages between the control and its
  // form don't matter. A form embedded in another window would give that outer window's name
  // instead.
  const QWidget *window = control ? control->window() : nullptr;
  if (!window)
    return QString();
  // className() gives the dialog's own name only if its class has Q_OBJECT; otherwise it is that
  // of the nearest base class that has it, and no row would match.
  const QString name = QString::fromLatin1(window->metaObject()->className());
  // Without a colon lastIndexOf gives -1, so mid(0) keeps the whole name.
  return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// The index of an array's control, "Combo1(12)" -> 12; -1 for a control
// without one.
int indexOf(const QString &control, const QString &array) {
  if (!control.startsWith(array + QLatin1Char('(')) || !control.endsWith(QLatin1Char(')')))
    return -1;
  bool ok = false;
  // The length leaves out the array's name and both parentheses: for "Combo1(12)" and "Combo1" it
  // is 10 - 6 - 2 = 2 characters from position 7, "12". Text that is no number, as in a range,
  // clears ok and gives -1.
  const int index = control.mid(array.size() + 1, control.size() - array.size() - 2).toInt(&ok);
  return ok ? index : -1;
}

// "Combo1" names the lone control "Combo1" and every control of the array
// "Combo1(n)"; "Combo1(4-12)" those of indexes 4 to 12; "Combo1(3)" itself.
bool namesControl(const char *row, const QString &control) {
  const QString name = QString::fromLatin1(row);
  // Equality settles lone controls and rows with a single index, so the steps below deal only with
  // whole arrays and ranges.
  if (control == name)
    return true;
  const qsizetype open = name.indexOf(QLatin1Char('('));
  if (open < 0)
    return indexOf(control, name) >= 0;
  const qsizetype dash = name.indexOf(QLatin1Char('-'), open);
  // A single-index row that was not equal above names some other control.
  if (dash < 0)
    return false;
  const QString array = name.left(open);
  const int index = indexOf(control, array);
  // For "Combo1(4-12)" the parenthesis is at 6 and the dash at 8, so first is one character from
  // 7, "4", and last is 12 - 8 - 2 = 2 characters from 9, "12". Both ends count. A control of
  // another array has index -1, which lies below any first and so never matches.
  const int first = name.mid(open + 1, dash - open - 1).toInt();
  const int last = name.mid(dash + 1, name.size() - dash - 2).toInt();
  return index >= first && index <= last;
}

} // namespace

std::span<const OkRepair> okRepairs() {
  // The span views the static table, so it stays valid for the whole run and owns nothing.
  return kRepairs;
}

const OkRepair *okRepairOf(const QString &form, const QString &control, OkRepairKind kind) {
  // An exact row goes before an array's row.
  const OkRepair *found = nullptr;
  for (const OkRepair &row : kRepairs) {
    // Form and control names are compared case-sensitively, so they must be spelled as in the
    // table.
    if (row.kind != kind || form != QLatin1String(row.form) || !namesControl(row.control, control))
      continue;
    // An exact row ends the search at once, wherever it stands; a pattern row is only remembered,
    // and the first one wins. ListItem for "Combo1(7)" of Frm5Tone thus finds the "Combo1(4-12)"
    // row, while AtShow finds the row "Combo1(7)" itself.
    if (control == QLatin1String(row.control))
      return &row;
    if (!found)
      found = &row;
  }
  // Points into the static table, or is null when no row fits; the caller must not delete it.
  return found;
}

const OkRepair *okRepairOf(const QWidget *control, OkRepairKind kind) {
  if (!control)
    return nullptr;
  // The object name must carry the index in parentheses, as "Combo1(3)", for an array's control to
  // be found; an unnamed control matches no row.
  return okRepairOf(formOf(control), control->objectName(), kind);
}

} // namespace kt36::platform
