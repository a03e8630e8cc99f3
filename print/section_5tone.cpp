// The 5-Tone section: the general settings and the PTT-ID codes as the 5-Tone
// dialog shows them, the eight decode info codes and every used entry of the
// call list from a copy of the committed 5-Tone record taken right after the
// dialog has loaded. The call list runs over as many pages as it needs; each
// further page repeats the header, the heading "5Tone" and the list's head.

#include "core/records.h"
#include "core/tone5code.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/infocodes.h"
#include "fivetone/tone5data.h"
#include "platform/codepage.h"
#include "print/dialogread.h"
#include "print/printframe.h"
#include "print/printsections.h"
#include "print/printtext.h"

#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace kt36 {

namespace {

const QString kCallLineBreak = QStringLiteral("\r\n");

// An entry is printed when it sends 1 to 40 digits.
constexpr int kMaxDigits = 40;
// An entry row starts only above this share of the page height.
constexpr double kEntryLimitPercent = 95;

QString bytesText(std::string_view bytes) {
  return platform::decodeText(bytes);
}

QString periodText(int period) {
  return QString::number(Tone5PeriodOrDefault(period));
}

// The list's head: grid head cells 0, 2, 3, 4 and 5.
PrintRow callListHead(const Frm5Tone &f) {
  const platform::FlexGrid *grid = f.MSHFlexGrid1;
  return {{10, grid->TextMatrix(0, 0)},
          {15, grid->TextMatrix(0, Frm5Tone::kCodeCol)},
          {55, grid->TextMatrix(0, Frm5Tone::kStandardCol)},
          {70, grid->TextMatrix(0, Frm5Tone::kPeriodCol)},
          {92, grid->TextMatrix(0, Frm5Tone::kNameCol)}};
}

// Entry k of the call list in its stored form: the repeat digit stays "E".
PrintRow callListRow(const Frm5Tone &f, int k, const Tone5CodeType &entry) {
  return {{10, QString::number(k)},
          {15, bytesText(entry.Digits.text()).trimmed()},
          {55, listItemOf(f.Combo2, entry.Standard)},
          {70, periodText(entry.Period)},
          {92, bytesText(entry.Name.text())}};
}

void printSettings(PrintFrame &frame, const Frm5Tone &f) {
  frame.printRowOnPage({{10, captionOf(f.Label1[Frm5Tone::lblOwnId])},
                        {35, textOf(f.Text2)},
                        {55, captionOf(f.Label1[Frm5Tone::lblStandard])},
                        {75, textOf(f.Combo1[Frm5Tone::cboStandard])}});
  for (const int i : {2, 4, 6, 8})
    frame.printRowOnPage({{10, captionOf(f.Label1[i])},
                          {35, textOf(f.Combo1[i])},
                          {55, captionOf(f.Label1[i + 1])},
                          {75, textOf(f.Combo1[i + 1])}});
  frame.printRowOnPage({{10, captionOf(f.Check1)}, {35, onOffOf(f.Check1)}});
}

void printInfoCodes(PrintFrame &frame, const Frm5Tone &f, const Tone5Type &data) {
  frame.printRowOnPage({{10, captionOf(f.Label3)},
                        {25, captionOf(f.Label4[Frm5Tone::lblInfoFunction])},
                        {40, captionOf(f.Label4[Frm5Tone::lblInfoResponse])},
                        {60, captionOf(f.Label4[Frm5Tone::lblInfoCode])},
                        {80, captionOf(f.Label4[Frm5Tone::lblInfoName])}});
  // The three fixed response texts, whatever info code 1's function made of
  // the dialog's response list.
  const QStringList responses = infoResponseTexts();
  for (int i = 1; i <= kInfoCodeCount; ++i) {
    const InfoCodeType &info = data.InfoCodes[static_cast<std::size_t>(i - 1)];
    frame.printRowOnPage({{10, QString::number(i)},
                          {25, listItemOf(f.Combo7[Frm5Tone::cboInfoFunction], info.Function)},
                          {40, responses.value(info.Response)},
                          {60, showInfoCodeValues(info).code},
                          {80, bytesText(info.Name.text())}});
  }
}

void printPttIdCodes(PrintFrame &frame, const Frm5Tone &f) {
  const platform::FlexGrid *grid = f.MSHFlexGrid1;
  frame.printRowOnPage({{35, grid->TextMatrix(0, Frm5Tone::kCodeCol)},
                        {65, grid->TextMatrix(0, Frm5Tone::kStandardCol)},
                        {80, grid->TextMatrix(0, Frm5Tone::kPeriodCol)}});
  for (const int i : {0, 1})
    frame.printRowOnPage({{10, captionOf(f.Frame1[i])},
                          {35, textOf(f.Text4[i])},
                          {65, textOf(f.Combo4[i])},
                          {80, textOf(f.Combo5[i])}});
}

} // namespace

void Prt_5Tone(PrintFrame &frame, const PrintData &printData) {
  const auto form = loadHidden<Frm5Tone>();
  const Frm5Tone &f = *form;
  // The committed record as the dialog's load found it.
  const Tone5Type data = printData.working.RadioSettings.Tone5Data;
  PrintSurface &printer = frame.printer();

  frame.beginSection(captionOf(form.get()));
  printSettings(frame, f);
  printInfoCodes(frame, f, data);
  printPttIdCodes(frame, f);

  std::vector<int> selected;
  for (int k = 0; k < kCallListEntries; ++k) {
    const int digits = data.CallList[static_cast<std::size_t>(k)].DigitCount;
    if (digits >= 1 && digits <= kMaxDigits)
      selected.push_back(k);
  }

  const PrintRow head = callListHead(f);
  const QString continued = printText(printTexts().PrintText5Tone);
  const auto continuePage = [&] {
    frame.printHeading(continued);
    printer.Print(kCallLineBreak);
    frame.printRow(head);
  };
  // Two empty lines and the head stay with the first entry.
  const int firstEntryLines =
      selected.empty()
          ? 0
          : frame.rowLines(callListRow(f, selected.front(),
                                       data.CallList[static_cast<std::size_t>(selected.front())]));
  frame.keepOnPage(2 + frame.rowLines(head) + firstEntryLines,
                   [&] { frame.printHeading(continued); });
  printer.Print(kCallLineBreak);
  frame.printRow(head);

  for (std::size_t j = 0; j < selected.size(); ++j) {
    const int k = selected[j];
    const PrintRow row = callListRow(f, k, data.CallList[static_cast<std::size_t>(k)]);
    // An entry row starts above 95 % of the page, and never reaches into
    // the footer.
    const auto height = static_cast<float>(printer.ScaleHeight());
    const float limit = height - height * static_cast<float>(100 - kEntryLimitPercent) / 100;
    if (j > 0 && printer.CurrentY() >= limit) {
      frame.endSection();
      frame.PrintTitle();
      continuePage();
    }
    frame.printRowOnPage(row, continuePage);
  }
  frame.endSection();
}

} // namespace kt36
