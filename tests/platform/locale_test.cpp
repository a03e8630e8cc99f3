/*
 * Checks how locale names turn into numeric locale ids, first from a table of names, then through
 * the process environment. The second test runs in a fixture that saves three variables, lets the
 * test set or remove them, and restores them, since a change would otherwise reach later tests in
 * the same process.
 */
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

TEST(Locale, IdOfLocaleName) {
  // A codeset or modifier does not change the id, and an unknown region falls back to its
  // language: de_XX gives 0x0407, like de. An unknown language gives 0x0409, as C does.
  const std::pair<const char *, unsigned> cases[] = {
      {"zh_TW", 0x0404},       {"zh_TW.UTF-8", 0x0404},
      {"zh_TW.Big5", 0x0404},  {"zh-TW", 0x0404},
      {"zh_CN.UTF-8", 0x0804}, {"zh_CN.GB18030", 0x0804},
      {"zh_HK.UTF-8", 0x0C04}, {"zh_SG", 0x1004},
      {"zh", 0x0804},          {"en_US.UTF-8", 0x0409},
      {"en_GB.UTF-8", 0x0809}, {"en_AU", 0x0C09},
      {"fr_FR.UTF-8", 0x040C}, {"fr_CA", 0x0C0C},
      {"de_DE.UTF-8", 0x0407}, {"de_DE@euro", 0x0407},
      {"de_CH", 0x0807},       {"ja_JP.UTF-8", 0x0411},
      {"ru_RU", 0x0419},       {"es_ES", 0x0C0A},
      {"de_XX", 0x0407},       {"de", 0x0407},
      {"C", 0x0409},           {"C.UTF-8", 0x0409},
      {"POSIX", 0x0409},       {"", 0x0409},
      {"xx_YY", 0x0409},
  };
  for (const auto &[name, id] : cases)
    EXPECT_EQ(lcidForLocaleName(QString::fromLatin1(name)), id) << name;
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment : public ::testing::Test {
protected:
  void SetUp() override {
    // qgetenv() returns an empty array for an unset variable too, so the flag is needed to tell
    // the two apart on restoring.
    for (const char *v : kVars)
      saved_.push_back({v, qgetenv(v), qEnvironmentVariableIsSet(v)});
  }
  void TearDown() override {
    for (const auto &s : saved_)
      s.wasSet ? qputenv(s.name, s.value) : qunsetenv(s.name);
  }
  static void set(const char *lcAll, const char *lcMessages, const char *lang) {
    // Same order as kVars, since the loop pairs them by index; null removes a variable, while ""
    // leaves it set but empty.
    const char *values[] = {lcAll, lcMessages, lang};
    for (int i = 0; i < 3; ++i)
      values[i] ? qputenv(kVars[i], values[i]) : qunsetenv(kVars[i]);
  }
  static constexpr const char *kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  struct Saved {
    const char *name;
    QByteArray value;
    bool wasSet;
  };
  std::vector<Saved> saved_;
};

TEST_F(LocaleEnvironment, SystemIdReadsLcAllThenLcMessagesThenLang) {
  set("zh_TW.UTF-8", "fr_FR", "de_DE");
  EXPECT_EQ(systemDefaultLcid(), 0x0404u);
  set("", "fr_FR", "de_DE"); // an empty variable does not count
  EXPECT_EQ(systemDefaultLcid(), 0x040Cu);
  set(nullptr, nullptr, "zh_CN.UTF-8");
  EXPECT_EQ(systemDefaultLcid(), 0x0804u);
  set(nullptr, nullptr, nullptr);
  EXPECT_EQ(systemDefaultLcid(), 0x0409u);
}

} // namespace
