#pragma once

// The sections of a print run, in the order they print, each with the item of
// the selection dialog that chooses it and the function that prints it.
//
// A section printer is one function `void Prt_X(PrintFrame &frame, const
// PrintData &data)`. It begins on a fresh page and leaves the printer at the
// top of a new one:
//
//   void Prt_Alert(PrintFrame &frame, const PrintData &) {
//     const auto form = loadHidden<FrmAlert>();   // dialogread.h
//     frame.beginSection(captionOf(form.get()));   // header and heading
//     frame.printRowOnPage({{10, captionOf(controlAt(form->Label1, 0))},
//                           {45, textOf(controlAt(form->Combo1, 0))}});
//     ...
//     frame.endSection();                          // footer, new page
//   }
//
// and has its line in the table in printsections.cpp. The driver traps every failure, releases the
// dialog (the pointer goes) and puts back any data the dialog's load changed.

#include "core/records.h"

#include <QString>

#include <span>

namespace kt36 {

class PrintFrame;

// The ten items of the selection dialog (1 and 2 are hidden and print nothing).
inline constexpr int kPrintItemCount = 10;

// What a section prints straight from the data model, read only. The driver
// hands over the program's own working data, not a copy: a section reads it as
// the dialog it loaded for printing left it.
struct PrintData {
  const DataFileType &working;
  const ChannelArray &channels;
};

using SectionPrinter = void (*)(PrintFrame &frame, const PrintData &data);

struct PrintSection {
  int item;             // the selection dialog's item that chooses it
  const char *key;      // its name for tools/printpdf
  SectionPrinter print; // prints it
};

// The eight sections in print order: channels, options, DTMF, 2-Tone, 5-Tone,
// communication book, embedded message, emergency alarm.
std::span<const PrintSection> printSections();
// The section of a name, nullptr for none.
const PrintSection *findPrintSection(const QString &key);

// Every channel in use in ascending slot order, five blocks to a page (fewer
// where the paper holds fewer), with the channel dialog's labels and lists.
void Prt_UHFChannel(PrintFrame &frame, const PrintData &data);
// The 2-Tone dialog's decode settings, encode timing and codes in use.
void Prt_2Tone(PrintFrame &frame, const PrintData &data);
// The function options as the options dialog shows them.
void Prt_Option(PrintFrame &frame, const PrintData &data);
// The DTMF settings and codes as the DTMF dialog shows them.
void Prt_DTMF(PrintFrame &frame, const PrintData &data);
// The 5-Tone settings, info codes, PTT-ID codes and the used call-list
// entries, over as many pages as the list needs.
void Prt_5Tone(PrintFrame &frame, const PrintData &data);
// The communication book, straight from the data model (three columns of the
// 128 entries in the order the book holds them).
void Prt_CommBook(PrintFrame &frame, const PrintData &data);
// The radio's embedded information as the viewer FrmEMG shows it.
void Prt_EMG(PrintFrame &frame, const PrintData &data);
// The alarm dialog's settings and its lone-worker frame.
void Prt_Alert(PrintFrame &frame, const PrintData &data);

} // namespace kt36
