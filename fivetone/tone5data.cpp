/*
 * Carries the 5-Tone settings between the data, the working copy and plain control values.
 * beginTone5Edit copies the data into the working copy, showTone5Values repairs it and derives the
 * control values, saveTone5Values writes changed controls back, and commitTone5Edit copies the
 * result into the data. Between show and save, the cell commits write directly into single
 * call-list entries. The own ID runs through all of this, since it decides how a code is
 * classified, shown and stored. The decode time is passed along separately because it is not part
 * of the copied record.
 */
#include "fivetone/tone5data.h"

#include "core/channels.h"
#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/tone5code.h"
#include "fivetone/codeforms.h"
#include "fivetone/fieldtext.h"
#include "fivetone/standards.h"
#include "fivetone/tone5lists.h"

#include <algorithm>

namespace kt36 {

namespace {

// Taken from the record's own array, so the limits below follow if the size of Digits changes.
constexpr int kMaxDigitCount = static_cast<int>(decltype(Tone5CodeType::Digits)::size());
constexpr int kLastStandard = kTone5StandardCount - 1;
constexpr int kMinExtraTime = 5;
constexpr int kMaxSideTone = 2;
// The ANI rows' type cell; a data message's comes from the language file.
const QString kAniType = QStringLiteral("ANI");
// Between a data message's caller ID and its message caption in the code cell.
const QString kDataMessageGap = QString(8, QLatin1Char(' '));

// Texts of data-message rows, read once per show.
struct DataMessageTexts {
  QString type = GetLangOption(QLatin1String(kOptionDataMessage));
  QString caption = GetLangOption(QLatin1String(kOptionMessageCaption));
};

QString codeText(const Tone5CodeType &entry) {
  return entry.Digits.asciiText();
}

// The code cut to its digit count or padded with the repeat digit up to it.
QString codeAtCount(const QString &code, int count) {
  return QString::fromLatin1(Tone5DigitsAtCount(code.toLatin1().toStdString(), count));
}

// Values out of range are reset, not clamped: a digit count of 41 becomes 0, not 40.
void repairCode(Tone5CodeType &code) {
  if (code.DigitCount > kMaxDigitCount)
    code.DigitCount = 0;
  if (code.Standard > kLastStandard)
    code.Standard = 0;
}

QString standardName(int index) {
  return ComboItemByIndex(kTone5StandardTexts, index);
}

// Changes the entry as well as reading it: the repairs are made even for an entry not in use. Such
// an entry then shows the first standard and the default period, whatever its record holds.
CallRowCells callRowCells(Tone5CodeType &entry, const QString &ownId,
                          const DataMessageTexts &texts) {
  repairCode(entry);
  entry.Period = static_cast<byte>(Tone5PeriodOrDefault(entry.Period));
  CallRowCells cells;
  if (entry.Empty != 0) {
    cells.type = QString();
    cells.standard = standardName(0);
    cells.period = QString::number(kTone5DefaultPeriod);
    return cells;
  }
  const QString code = QString::fromLatin1(entry.Digits.raw());
  switch (tone5CodeKind(code, ownId)) {
  case Tone5CodeKind::DataMessage:
    cells.type = texts.type;
    cells.code = dataMessageCaller(code) + kDataMessageGap + texts.caption + dataMessageText(code);
    break;
  // Only the type is shown for this kind; the code cell stays empty.
  case Tone5CodeKind::PttId:
    cells.type = kPttIdType;
    break;
  case Tone5CodeKind::Ani:
    cells.type = kAniType;
    cells.code = aniCallerText(code);
    break;
  case Tone5CodeKind::Plain:
    cells.code = codeAtCount(codeText(entry), entry.DigitCount);
    break;
  }
  cells.standard = standardName(entry.Standard);
  cells.period = QString::number(entry.Period);
  cells.name = nameText(entry.Name);
  return cells;
}

// The item of a list that shows value; a value outside the list's items
// shows no selection.
template <class Field> int shownOrNone(Tone5List list, Field value) {
  // The index lookup can answer with a substitute item for a value the list lacks. Reading that
  // item's value back and comparing it exposes the substitute, which is turned into -1.
  const int index = tone5ListIndexOf(list, value);
  return tone5ListValue(list, index) == value ? index : -1;
}

// The value of the selected item into the field; no selection keeps it.
template <class Field> void storeSelected(Field &field, Tone5List list, int index) {
  // The range check covers both -1 and an index past the end, so tone5ListValue is asked for
  // existing items alone.
  if (index >= 0 && index < tone5ListCount(list))
    field = static_cast<Field>(tone5ListValue(list, index));
}

// Used by show and save alike, so save can tell a box still at its displayed state from one the
// user changed. A stored 5, for example, is shown as 0.
int shownSideTone(int sideTone) {
  return sideTone >= 0 && sideTone <= kMaxSideTone ? sideTone : 0;
}

// The own ID put into a code that carries it; a data message, an "E2" or an
// "E6" code is never read as an ANI code.
QString withOwnId(const QString &code, const QString &ownId, const QString &aniOwnId) {
  // Everything behind the two prefix characters is replaced: "E212345" with the own ID 67890
  // becomes "E267890".
  if (hasOwnIdPrefix(code))
    return code.left(2) + ownId;
  // Two IDs are involved: aniOwnId is the one by which an ANI code is recognised, ownId the one
  // written into it.
  if (isDataMessage(code) || !IsAniCode(code, aniOwnId))
    return code;
  // The code ends either in the placeholder or in an ID, and these may differ in length, so the
  // matching number of characters is cut. The caller ID and any separator in front stay.
  return code.chopped(code.endsWith(kSelfIdPlaceholder) ? kSelfIdPlaceholder.size()
                                                        : kTone5IdLength) +
         ownId;
}

// The count is taken after the cut, so a text of 43 characters is stored as 40 digits with a count
// of 40 and the cast to byte cannot wrap.
void storeCode(Tone5CodeType &entry, const QString &stored) {
  const QString code = stored.left(kMaxDigitCount);
  storeDigitText(entry.Digits, code);
  entry.DigitCount = static_cast<byte>(code.size());
}

// The cell text becomes a number first and is range-checked second, so a cell reading "20" gives
// 70.
int periodOfCell(const QString &cell) {
  return Tone5PeriodOrDefault(ValOrDefault(cell, kTone5DefaultPeriod));
}

} // namespace

// Returns a reference into the shared state, not a copy. Writes through it reach the data at the
// commit, and the next beginTone5Edit overwrites them.
Tone5Type &Tone5Edit() {
  return state().RadioSettingsEdit.Tone5Data;
}

byte beginTone5Edit() {
  // The whole record is replaced, so edits in the working copy that were not committed are lost
  // here, including those outside the 5-Tone block.
  state().RadioSettingsEdit = state().WorkingData.RadioSettings;
  return state().WorkingData.Tone5DecodeTime;
}

void commitTone5Edit(byte decodeTime) {
  // This snapshot must precede the copy. Afterwards, entries emptied by the edit could not be told
  // from those that were empty before, and the two repairs below need that difference.
  const ToneEntriesInUse before = ToneEntriesInUseNow();
  state().WorkingData.RadioSettings = state().RadioSettingsEdit;
  state().WorkingData.Tone5DecodeTime = decodeTime;
  FixToneRefs(before);
  FixAlertFiveToneRef(before);
}

Tone5Controls showTone5Values(Tone5Type &edit, int decodeTime) {
  Tone5Controls c;
  // Set before the rows are built, because callRowCells classifies each code with this own ID.
  c.Text2 = edit.OwnId.asciiText();
  if (edit.Standard > kLastStandard)
    edit.Standard = 0;
  c.Combo1[Tone5Controls::cboStandard] = edit.Standard;
  c.Combo1[Tone5Controls::cboDecodeResponse] =
      shownOrNone(Tone5List::DecodeResponse, edit.DecodeResponse);
  // The repaired period goes back into the record before the list lookup, so the list, the record
  // and the comparison further down agree.
  edit.TonePeriod = static_cast<byte>(Tone5PeriodOrDefault(edit.TonePeriod));
  c.Combo1[Tone5Controls::cboTonePeriod] = tone5ListIndexOf(Tone5List::Period, edit.TonePeriod);
  c.Combo1[Tone5Controls::cboDelayA] = tone5ListIndexOf(Tone5List::Delay, edit.DelayA);
  c.Combo1[Tone5Controls::cboDecodeTime] = tone5ListIndexOf(Tone5List::DecodeTime, edit.DecodeTime);
  c.Combo1[Tone5Controls::cboDelayB] = tone5ListIndexOf(Tone5List::Delay, edit.DelayB);
  if (edit.ExtraTime < kMinExtraTime)
    edit.ExtraTime = 0;
  c.Combo1[Tone5Controls::cboExtraTime] = tone5ListIndexOf(Tone5List::ExtraTime, edit.ExtraTime);
  c.Combo1[Tone5Controls::cboFirstDigitDelay] =
      tone5ListIndexOf(Tone5List::FirstDigitDelay, edit.FirstDigitDelay);
  c.Combo1[Tone5Controls::cboPauseTime] = tone5ListIndexOf(Tone5List::PauseTime, edit.PauseTime);
  c.Combo1[Tone5Controls::cboPauseCode] = tone5ListIndexOf(Tone5List::PauseCode, edit.PauseCode);
  c.Combo1[Tone5Controls::cboTone5DecodeTime] =
      tone5ListIndexOf(Tone5List::Tone5DecodeTime, decodeTime);
  c.Combo1[Tone5Controls::cboPauseDelay] = tone5ListIndexOf(Tone5List::PauseDelay, edit.PauseDelay);
  // Indexed like Combo1, with a filler at 0, so its order must follow Combo1Index. It is filled
  // after the repairs above, so a TonePeriod of 20 is compared as 70 and not as the value first
  // stored.
  const int stored[13] = {0,
                          edit.Standard,
                          edit.DecodeResponse,
                          edit.TonePeriod,
                          edit.DelayA,
                          edit.DecodeTime,
                          edit.DelayB,
                          edit.ExtraTime,
                          edit.FirstDigitDelay,
                          edit.PauseTime,
                          edit.PauseCode,
                          decodeTime,
                          edit.PauseDelay};
  for (std::size_t i = Tone5Controls::cboStandard; i < c.Combo1.size(); ++i) {
    const Tone5List list = kCombo1Lists[i];
    // The test for -1 comes first and keeps tone5ListValue from being called without an item. The
    // second test catches a list that fell back to a substitute item.
    c.Combo1Missing[i] = c.Combo1[i] < 0 || tone5ListValue(list, c.Combo1[i]) != stored[i];
    c.Combo1Stored[i] = QString::number(stored[i]);
  }
  c.Check1 = shownSideTone(edit.SideTone);

  const DataMessageTexts texts;
  for (int r = 0; r < kCallListEntries; ++r)
    c.Rows[r] = callRowCells(edit.CallList[r], c.Text2, texts);

  Tone5CodeType *ptt[] = {&edit.PttIdBegin, &edit.PttIdEnd};
  for (int i = 0; i < 2; ++i) {
    Tone5CodeType &code = *ptt[i];
    repairCode(code);
    // Blanks are trimmed before the count is applied; otherwise they would take up digit positions
    // that belong to the padding.
    c.Text4[i] = codeAtCount(trimBlanks(codeText(code)), code.DigitCount);
    c.Combo4[i] = code.Standard;
    c.Combo5[i] = tone5ListIndexOf(Tone5List::Period, Tone5PeriodOrDefault(code.Period));
    // Unlike the call-list periods, this one is not repaired in the record. A stored 20 selects
    // the item looked up for 70, is flagged as missing and keeps "20" as its text.
    c.Combo5Missing[i] = tone5ListValue(Tone5List::Period, c.Combo5[i]) != code.Period;
    c.Combo5Stored[i] = QString::number(code.Period);
  }
  return c;
}

void saveTone5Values(Tone5Type &edit, const Tone5Controls &c, byte &decodeTime,
                     const Tone5Changed &changed) {
  using T = Tone5Controls;
  if (changed.Text2) {
    storeDigitText(edit.OwnId, c.Text2);
    // The length is limited to 255 before the cast, as 256 would wrap to 0 in a byte.
    edit.OwnIdLength = static_cast<byte>(std::min<qsizetype>(c.Text2.size(), 255));
  }
  // Two conditions guard a field: its control must have changed, and storeSelected must find a
  // valid item. A changed list without a selection therefore still leaves the field alone.
  const auto store = [&](auto &field, Tone5List list, int index) {
    if (changed.Combo1[static_cast<std::size_t>(index)])
      storeSelected(field, list, c.Combo1[static_cast<std::size_t>(index)]);
  };
  store(edit.Standard, Tone5List::Standard, T::cboStandard);
  store(edit.DecodeResponse, Tone5List::DecodeResponse, T::cboDecodeResponse);
  store(edit.TonePeriod, Tone5List::Period, T::cboTonePeriod);
  store(edit.DelayA, Tone5List::Delay, T::cboDelayA);
  store(edit.DecodeTime, Tone5List::DecodeTime, T::cboDecodeTime);
  store(edit.DelayB, Tone5List::Delay, T::cboDelayB);
  store(edit.ExtraTime, Tone5List::ExtraTime, T::cboExtraTime);
  store(edit.FirstDigitDelay, Tone5List::FirstDigitDelay, T::cboFirstDigitDelay);
  store(edit.PauseCode, Tone5List::PauseCode, T::cboPauseCode);
  store(edit.PauseTime, Tone5List::PauseTime, T::cboPauseTime);
  store(decodeTime, Tone5List::Tone5DecodeTime, T::cboTone5DecodeTime);
  store(edit.PauseDelay, Tone5List::PauseDelay, T::cboPauseDelay);
  // A stored side tone the check box has no state for stays until it is changed.
  if (changed.Check1 && c.Check1 != shownSideTone(edit.SideTone))
    edit.SideTone = static_cast<int16>(c.Check1);

  // Read after the own ID was stored above, so it is the new ID if Text2 changed and the recorded
  // one if not.
  const QString ownId = edit.OwnId.asciiText();
  // The own ID into a code that carries it, and the stored form: where that
  // gives another code than the one stored, it and its digit count are
  // stored; a code left as it was keeps its bytes.
  const auto intoStoredForm = [&](Tone5CodeType &entry) {
    const QString code = codeText(entry);
    // With two characters or fewer there is no room for an ID behind a prefix, so the code is left
    // untouched.
    if (code.size() <= 2)
      return;
    const QString carried = TrimNull(withOwnId(code, ownId, c.Text2));
    const QString stored = storedTone5Code(trimBlanks(carried), c.Text2);
    if (stored == code)
      return;
    storeDigitText(entry.Digits, stored);
    // Measured on the text read back from the entry, so the count matches what Digits really
    // holds.
    entry.DigitCount =
        static_cast<byte>(std::min<qsizetype>(trimBlanks(codeText(entry)).size(), kMaxDigitCount));
  };

  Tone5CodeType *ptt[] = {&edit.PttIdBegin, &edit.PttIdEnd};
  for (std::size_t i = 0; i < 2; ++i) {
    // A changed box is just brought into stored form, as its text comes from the user. An
    // unchanged code goes through intoStoredForm, which also puts in the current own ID.
    if (changed.Text4[i])
      storeCode(*ptt[i], storedTone5Code(c.Text4[i], c.Text2));
    else
      intoStoredForm(*ptt[i]);
    if (changed.Combo4[i])
      storeSelected(ptt[i]->Standard, Tone5List::Standard, c.Combo4[i]);
    if (changed.Combo5[i])
      storeSelected(ptt[i]->Period, Tone5List::Period, c.Combo5[i]);
  }
  // Entries not in use are passed through as well; a blank one drops out at the length test.
  for (Tone5CodeType &entry : edit.CallList)
    intoStoredForm(entry);
}

void reSetSelfIdCodes(Tone5Type &edit, const QString &oldSelfId, const QString &ownId) {
  const auto rewrite = [&](Tone5CodeType &entry) {
    const QString code = codeText(entry);
    if (trimBlanks(code).size() <= 1)
      return;
    // The prefix alone decides here, without a look at oldSelfId. The old ID matters for ANI
    // codes, which have no such prefix and are recognised by it.
    if (hasOwnIdPrefix(code))
      storeDigitText(entry.Digits, code.left(2) + ownId);
    else if (!isDataMessage(code) && IsAniCode(code, oldSelfId))
      storeDigitText(entry.Digits, aniCallerText(code) + ownId);
  };
  for (Tone5CodeType &entry : edit.CallList)
    rewrite(entry);
  rewrite(edit.PttIdBegin);
  rewrite(edit.PttIdEnd);
}

QString commitCallCode(Tone5CodeType &entry, const QString &typed, const QString &ownId) {
  // Cut here as well as in storeCode, so the returned cell text is the same text that is handed to
  // the entry.
  const QString stored = storedTone5Code(typed, ownId).left(kMaxDigitCount);
  storeCode(entry, stored);
  entry.Empty = stored.isEmpty() ? 1 : 0;
  return stored;
}

// The standard's own default period is not applied here; that is the job of applyDefaultPeriod
// when the choice is made. By the time of this commit the cell holds the period to keep.
void commitCallStandard(Tone5CodeType &entry, int standardIndex, QString &periodCell) {
  storeSelected(entry.Standard, Tone5List::Standard, standardIndex);
  if (periodCell.isEmpty())
    periodCell = QString::number(kTone5DefaultPeriod);
  entry.Period = static_cast<byte>(periodOfCell(periodCell));
}

void commitCallPeriod(Tone5CodeType &entry, const QString &period) {
  entry.Period = static_cast<byte>(periodOfCell(period));
}

QString commitCallName(Tone5CodeType &entry, const QString &typed) {
  const QString name = TrimNull(typed);
  storeNameText(entry.Name, name);
  return name;
}

QString applyDefaultPeriod(Tone5CodeType &entry, const QString &standardName) {
  // The table's periods run from 33 to 100 and the fallback is 70, so the cast to byte loses
  // nothing.
  entry.Period = static_cast<byte>(defaultTonePeriod(standardName));
  return QString::number(entry.Period);
}

// Standard, period and name stay in the record, but with Empty set callRowCells shows the row with
// default values and no name.
void resetSpecialCall(Tone5CodeType &entry) {
  entry.DigitCount = 0;
  entry.Digits.assign("");
  entry.Empty = 1;
}

} // namespace kt36
