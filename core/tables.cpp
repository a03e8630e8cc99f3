#include "core/tables.h"

namespace kt36 {

QString BandPlanTextOf(int index) {
  switch (index) {
  case 0:
    return QStringLiteral("UHF(RX:400 - 510 MHz TX:400 - 480 MHz) VHF(136 - 174 MHz)");
  case 1:
    return QStringLiteral("UHF(430 - 432 MHz) VHF(144 - 146 MHz)");
  default:
    return QString();
  }
}

QStringList StepTexts() {
  return {QStringLiteral("2.5K"), QStringLiteral("5K"),    QStringLiteral("6.25K"),
          QStringLiteral("10K"),  QStringLiteral("12.5K"), QStringLiteral("20K"),
          QStringLiteral("25K"),  QStringLiteral("30K"),   QStringLiteral("50K")};
}

QStringList BandwidthTexts() {
  return {QStringLiteral("25KHz"), QStringLiteral("12.5KHz")};
}

QString BandwidthCellText(int bandwidth) {
  // 2 is the batch editor's 20 kHz spacing, which the radio keeps as well.
  if (bandwidth == 2)
    return QStringLiteral("20K");
  return bandwidth == 0 ? QStringLiteral("25K") : QStringLiteral("12.5K");
}

QString TenthsText(int tenths) {
  const int whole = tenths / 10;
  const int tenth = tenths % 10;
  QString text = QString::number(whole < 0 ? -whole : whole) + QLatin1Char('.') +
                 QString::number(tenth < 0 ? -tenth : tenth);
  if (tenths < 0)
    text.prepend(QLatin1Char('-'));
  return text;
}

QString CtcssToneText(int index) {
  if (index < 0 || index >= kCtcssToneCount)
    return QString();
  return TenthsText(kCtcssTones[static_cast<std::size_t>(index)]);
}

namespace {

// The texts of entries 0 to count - 1. The lists made from it never change;
// each is made once and shared by every list box filled from it.
QStringList textsOf(int count, QString (*text)(int)) {
  QStringList list;
  list.reserve(count);
  for (int i = 0; i < count; ++i)
    list << text(i);
  return list;
}

// "D", the code's three octal digits, "N" or "I": a code of the list of
// normal codes then inverted ones (value), with the parts asked for. Codes
// run to 777 octal, so three digits always hold them.
QString dcsText(int value, bool withD, bool withSuffix) {
  const bool inverted = value >= kDcsCodeCount && value < 2 * kDcsCodeCount;
  int code = inverted ? value - kDcsCodeCount : value;
  if (code < 0 || code >= kDcsCodeCount)
    code = 0;
  char16_t text[5];
  int n = 0;
  if (withD)
    text[n++] = u'D';
  text[n++] = static_cast<char16_t>(u'0' + ((code >> 6) & 7));
  text[n++] = static_cast<char16_t>(u'0' + ((code >> 3) & 7));
  text[n++] = static_cast<char16_t>(u'0' + (code & 7));
  if (withSuffix)
    text[n++] = inverted ? u'I' : u'N';
  return QString(reinterpret_cast<const QChar *>(text), n);
}

} // namespace

QStringList CtcssToneTexts() {
  static const QStringList texts = textsOf(kCtcssToneCount, CtcssToneText);
  return texts;
}

QString DcsOctalText(int code) {
  if (code < 0 || code >= kDcsCodeCount)
    code = 0;
  return dcsText(code, false, false);
}

QString DcsCodeText(int value) {
  return dcsText(value, false, true);
}

QString DcsItemText(int value) {
  return dcsText(value, true, true);
}

QStringList DcsCodeTexts() {
  static const QStringList texts = textsOf(kDcsCodeCount, DcsCodeText);
  return texts;
}

QStringList DcsItemTexts() {
  static const QStringList texts = textsOf(2 * kDcsCodeCount, DcsItemText);
  return texts;
}

QString ChannelToneText(int type, int ctcssIndex, int dcsCode, int dcsInvert,
                        const QString &offText, const QString &customText) {
  switch (type) {
  case 1:
    if (ctcssIndex == kCustomCtcssIndex)
      return customText;
    return CtcssToneText(ctcssIndex >= 0 && ctcssIndex < kCtcssToneCount ? ctcssIndex : 0);
  case 2:
    return QLatin1Char('D') + DcsOctalText(dcsCode) +
           (dcsInvert > 0 ? QLatin1Char('I') : QLatin1Char('N'));
  default:
    return offText;
  }
}

} // namespace kt36
