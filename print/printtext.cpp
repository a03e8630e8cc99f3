/*
 * Holds the printing labels in English and Chinese and picks the one for the current language. A
 * single set of tables, created empty on first use, is filled by InitPrintText; the lookups then
 * choose an element through inLanguage. Until the filling has run, a label taken from the tables
 * is empty text, so it has to come before the first lookup.
 */
#include "print/printtext.h"

#include "core/messages.h"

namespace kt36 {

namespace {
// Element 0 stays empty because the language index counts from 1: English lands at 1 and Chinese
// at 2.
void fill(PrintLangTexts &texts, const QString &english, const QString &chinese) {
  texts = {QString(), english, chinese};
}
} // namespace

PrintTextTables &printTexts() {
  static PrintTextTables t;
  return t;
}

void InitPrintText() {
  PrintTextTables &t = printTexts();
  fill(t.PrintTextFileName, QStringLiteral("File Name"), QStringLiteral("文件名"));
  fill(t.PrintTextSelectAll, QStringLiteral("Select &All"), QStringLiteral("选择所有(&A)"));
  // Not "&Clear All": Cancel has the access key C.
  fill(t.PrintTextClearAll, QStringLiteral("C&lear All"), QStringLiteral("清除所有(&L)"));
  fill(t.PrintTextSet, QStringLiteral("&Set"), QStringLiteral("设置(&S)"));
  fill(t.PrintTextChannel, QStringLiteral("Channel Infomation"), QStringLiteral("信道信息"));
  fill(t.PrintTextVHFChannel, QStringLiteral("VHF Channel Infomation"),
       QStringLiteral("VHF信道信息"));
  fill(t.PrintTextRadioChannel, QStringLiteral("Radio Channel Infomation"),
       QStringLiteral("Radio信道信息"));
  fill(t.PrintTextOption, QStringLiteral("Option"), QStringLiteral("功能设定"));
  fill(t.PrintTextDTMF, QStringLiteral("DTMF"), QStringLiteral("DTMF"));
  fill(t.PrintText2Tone, QStringLiteral("2Tone"), QStringLiteral("2Tone"));
  fill(t.PrintText5Tone, QStringLiteral("5Tone"), QStringLiteral("5Tone"));
  fill(t.PrintTextCommBook, QStringLiteral("Communication Book"), QStringLiteral("通信簿"));
  fill(t.PrintTextEmbedded, QStringLiteral("Embedded Message"), QStringLiteral("嵌入信息"));
  fill(t.PrintTextTitle, QStringLiteral("KT_36 Radio Programming Information"),
       QStringLiteral("KT_36 对讲机编程信息"));
  fill(t.PrintTextOK, QStringLiteral("&OK"), QStringLiteral("确定(&O)"));
  fill(t.PrintTextCancel, QStringLiteral("&Cancel"), QStringLiteral("取消(&C)"));
  fill(t.PrintTextModelType, QStringLiteral("Model Type"), QStringLiteral("机型类型"));
  fill(t.PrintTextFrequency, QStringLiteral("Frequency"), QStringLiteral("频率"));
  fill(t.PrintTextSelectItems, QStringLiteral("Please select printing items."),
       QStringLiteral("请选择打印项目。"));
  fill(t.PrintTextFailed, QStringLiteral("Printing failed."), QStringLiteral("打印失败。"));
  // Empties all three entries; entry 0, which would match the value -1, is not filled below and
  // stays empty.
  t.PrintTextOnOff = {};
  fill(t.PrintTextOnOff[1], QStringLiteral("OFF"), QStringLiteral("关"));
  fill(t.PrintTextOnOff[2], QStringLiteral("ON"), QStringLiteral("开"));
}

QString printText(const PrintLangTexts &texts) {
  return inLanguage(texts);
}

QString printOnOffText(int value) {
  // Keeps the index below within 1..2: value 0 reads entry 1, "OFF", and value 1 reads entry 2,
  // "ON", while 2 or -1 returns here as "2" or "-1".
  if (value < 0 || value > 1)
    return QString::number(value);
  return inLanguage(printTexts().PrintTextOnOff[static_cast<std::size_t>(value + 1)]);
}

} // namespace kt36
