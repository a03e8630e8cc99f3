/*
 * Turns a POSIX or BCP 47 locale name into a Windows locale id by table. systemDefaultLcid picks
 * the name from the environment; lcidForLocaleName strips it down and tries the whole name, then
 * the language alone, and US English is the answer when both fail.
 */
#include "platform/locale.h"

namespace kt36::platform {

namespace {

constexpr unsigned kEnglishUs = 0x0409;

struct LocaleId {
  const char *name; // language_TERRITORY, or a bare language for its main country
  unsigned lcid;
};

// The locale ids Windows gives these locales.
constexpr LocaleId kLocaleIds[] = {
    {"zh_TW", 0x0404}, {"zh_CN", 0x0804}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"zh_MO", 0x1404},
    {"zh", 0x0804},

    {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409},
    {"en_IE", 0x1809}, {"en_ZA", 0x1C09}, {"en_IN", 0x4009}, {"en_SG", 0x4809}, {"en_PH", 0x3409},
    {"en", 0x0409},

    {"fr_FR", 0x040C}, {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C}, {"fr_LU", 0x140C},
    {"fr", 0x040C},

    {"de_DE", 0x0407}, {"de_CH", 0x0807}, {"de_AT", 0x0C07}, {"de_LU", 0x1007}, {"de", 0x0407},

    {"es_ES", 0x0C0A}, {"es_MX", 0x080A}, {"es_AR", 0x2C0A}, {"es_CO", 0x240A}, {"es_CL", 0x340A},
    {"es_US", 0x540A}, {"es", 0x0C0A},

    {"it_IT", 0x0410}, {"it_CH", 0x0810}, {"it", 0x0410},    {"pt_BR", 0x0416}, {"pt_PT", 0x0816},
    {"pt", 0x0816},    {"nl_NL", 0x0413}, {"nl_BE", 0x0813}, {"nl", 0x0413},    {"sv_SE", 0x041D},
    {"sv_FI", 0x081D}, {"sv", 0x041D},

    {"ja_JP", 0x0411}, {"ja", 0x0411},    {"ko_KR", 0x0412}, {"ko", 0x0412},    {"ru_RU", 0x0419},
    {"ru", 0x0419},    {"pl_PL", 0x0415}, {"pl", 0x0415},    {"cs_CZ", 0x0405}, {"cs", 0x0405},
    {"da_DK", 0x0406}, {"da", 0x0406},    {"el_GR", 0x0408}, {"el", 0x0408},    {"fi_FI", 0x040B},
    {"fi", 0x040B},    {"he_IL", 0x040D}, {"he", 0x040D},    {"hu_HU", 0x040E}, {"hu", 0x040E},
    {"nb_NO", 0x0414}, {"nb", 0x0414},    {"nn_NO", 0x0814}, {"nn", 0x0814},    {"no_NO", 0x0414},
    {"no", 0x0414},    {"ro_RO", 0x0418}, {"ro", 0x0418},    {"hr_HR", 0x041A}, {"hr", 0x041A},
    {"sk_SK", 0x041B}, {"sk", 0x041B},    {"th_TH", 0x041E}, {"th", 0x041E},    {"tr_TR", 0x041F},
    {"tr", 0x041F},    {"id_ID", 0x0421}, {"id", 0x0421},    {"uk_UA", 0x0422}, {"uk", 0x0422},
    {"sl_SI", 0x0424}, {"sl", 0x0424},    {"vi_VN", 0x042A}, {"vi", 0x042A},    {"ar_SA", 0x0401},
    {"ar_EG", 0x0C01}, {"ar", 0x0401},    {"bg_BG", 0x0402}, {"bg", 0x0402},    {"ms_MY", 0x043E},
    {"ms", 0x043E},
};

// Matches the whole name, in any letter case. 0 stands for not found, which works because no table
// entry has the id 0.
unsigned lookup(const QString &name) {
  for (const LocaleId &id : kLocaleIds)
    if (name.compare(QLatin1String(id.name), Qt::CaseInsensitive) == 0)
      return id.lcid;
  return 0;
}

} // namespace

unsigned lcidForLocaleName(const QString &name) {
  // language[_TERRITORY][.codeset][@modifier]; BCP 47 writes '-' for '_'.
  QString n = name.trimmed();
  // Cuts at either mark, so "de_DE.UTF-8@euro" becomes "de_DE". This comes before the look-up
  // because the table holds no suffixes.
  for (const QChar stop : {u'.', u'@'}) {
    const qsizetype at = n.indexOf(stop);
    if (at >= 0)
      n.truncate(at);
  }
  n.replace(u'-', u'_');
  if (n.isEmpty())
    return kEnglishUs;
  if (const unsigned id = lookup(n))
    return id;
  // An unknown territory still tells the language.
  const qsizetype sep = n.indexOf(u'_');
  // "fr_XX" is not in the table, so "fr" gives 0x040C. The test skips names without a separator,
  // already looked up whole, and names that start with one.
  if (sep > 0)
    if (const unsigned id = lookup(n.left(sep)))
      return id;
  return kEnglishUs;
}

unsigned systemDefaultLcid() {
  for (const char *var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString v = qEnvironmentVariable(var);
    // Unset and empty variables both read as empty and are passed over. The first one with text
    // decides even if its name is unknown: LC_ALL=C gives 0x0409 although LANG is de_DE.
    if (!v.isEmpty())
      return lcidForLocaleName(v);
  }
  return kEnglishUs;
}

} // namespace kt36::platform
