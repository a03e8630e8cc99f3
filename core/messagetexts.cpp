/*
 * Finds a message's text by taking its section and key from the table and asking that section's
 * look-up.
 */
#include "core/messagetexts.h"

#include "core/langtext.h"

namespace kt36 {

QString languageSectionName(TextSection section) {
  switch (section) {
  case TextSection::Other:
    break;
  case TextSection::Msg:
    return QStringLiteral("MSG");
  case TextSection::Option:
    return QStringLiteral("OPTION");
  }
  return QStringLiteral("OTHER");
}

QString messageText(MessageText text) {
  const MessageTextPlace &place = placeOf(text);
  const QString key = QString::fromLatin1(place.key);
  switch (place.section) {
  case TextSection::Other:
    // Only this section is asked by number; an MSG key such as "900C" is not decimal and stays
    // text.
    return GetLangText(key.toInt());
  case TextSection::Msg:
    return GetLangMsg(key);
  case TextSection::Option:
    return GetLangOption(key);
  }
  return {};
}

} // namespace kt36
