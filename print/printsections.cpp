/*
 * Holds the fixed table that a print run walks from top to bottom, so the order of its lines is
 * the order on paper.
 */
#include "print/printsections.h"

#include <array>

namespace kt36 {

namespace {

// The first number indexes the driver's PrintItem, so it must stay below kPrintItemCount.
const std::array<PrintSection, 8> kSections = {{
    {0, "channels", Prt_UHFChannel},
    {3, "option", Prt_Option},
    {4, "dtmf", Prt_DTMF},
    {5, "2tone", Prt_2Tone},
    {6, "5tone", Prt_5Tone},
    {7, "commbook", Prt_CommBook},
    {8, "embedded", Prt_EMG},
    {9, "alarm", Prt_Alert},
}};

} // namespace

std::span<const PrintSection> printSections() {
  return kSections;
}

const PrintSection *findPrintSection(const QString &key) {
  for (const PrintSection &section : kSections)
    if (key == QLatin1String(section.key))
      return &section;
  return nullptr;
}

} // namespace kt36
