#pragma once

// The bilingual text tables of printing, held in the program (element 1
// English, element 2 Chinese, element 0 empty).

#include "core/messages.h"

#include <QString>
#include <array>

namespace kt36 {

// Indexed by LanguageIndex like the message tables.
using PrintLangTexts = LangTexts;

struct PrintTextTables {
  PrintLangTexts PrintTextFileName;
  PrintLangTexts PrintTextSelectAll;
  PrintLangTexts PrintTextClearAll;
  PrintLangTexts PrintTextSet;
  PrintLangTexts PrintTextChannel;
  PrintLangTexts PrintTextVHFChannel;
  PrintLangTexts PrintTextRadioChannel;
  PrintLangTexts PrintTextOption;
  PrintLangTexts PrintTextDTMF;
  PrintLangTexts PrintText2Tone;
  PrintLangTexts PrintText5Tone;
  PrintLangTexts PrintTextCommBook;
  PrintLangTexts PrintTextEmbedded;
  PrintLangTexts PrintTextTitle;
  PrintLangTexts PrintTextOK;
  PrintLangTexts PrintTextCancel;
  PrintLangTexts PrintTextModelType;
  PrintLangTexts PrintTextFrequency;
  PrintLangTexts PrintTextSelectItems;
  // Ours: the head of the message that a failed print run shows.
  PrintLangTexts PrintTextFailed;
  // Indexed (value + 1, language): "OFF"/"ON", "关"/"开".
  std::array<PrintLangTexts, 3> PrintTextOnOff;
};

PrintTextTables &printTexts();

// Fills the tables; called once by the start. Reads no file, cannot fail.
void InitPrintText();

// The element of the current LanguageIndex (empty outside 1..2).
QString printText(const PrintLangTexts &texts);
// "ON"/"OFF" (or the Chinese pair) of a flag value 0 or 1. Any other value
// prints as its decimal number, so a stray value in the data shows as it is
// and never stops a print run.
QString printOnOffText(int value);

} // namespace kt36
