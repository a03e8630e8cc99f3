#pragma once

// Texts of the current language file, looked up by id at each use.

#include <QString>

namespace kt36 {

// The text of a numeric id from section "OTHER" of the current language file
// (empty when missing).
QString GetLangText(int id);
// The text of a key of section "MSG" ("9001", "900C").
QString GetLangMsg(const QString &key);
// The text of a key of section "OPTION".
QString GetLangOption(const QString &key);

} // namespace kt36
