/*
 * Runs a test against a scratch program folder with one English language file and resets the
 * process-wide state around it, so no texts, hooks or data carry over from one test to the next.
 * The language file is written before the folder becomes the program directory and the language is
 * chosen.
 */
#pragma once

// A program folder whose English language file holds the texts the 5-Tone
// logic reads, and a fresh process state.

#include "core/langtext.h"
#include "core/state.h"
#include "core/uihooks.h"
#include "platform/paths.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>

namespace fivetonetest {

inline std::string str(const QString &text) {
  return text.toStdString();
}

class FiveToneTest : public ::testing::Test {
protected:
  void SetUp() override {
    writeLanguage("[OTHER]\n1755=Off\n"
                  "[OPTION]\n"
                  "60057=Response0\n60058=Response1\n60059=Response2\n"
                  "60073=Data\n60084=Msg:\n"
                  "60085=Tone\n60086=Period\n60087=Letter\n60088=Repeat\n"
                  "60098=F0\n60075=F1\n60074=F2\n60069=Kill\n60093=Stun\n60082=WakeUp\n"
                  "60099=F6\n60100=F7\n60318=None\n");
    kt36::platform::setProgramDirForTests(program.path());
    kt36::resetProgramState();
    kt36::setLanguage(kt36::kLanguageEnglish);
    kt36::ui::clearHooks();
  }
  void TearDown() override {
    kt36::ui::clearHooks();
    // The override goes before `program` is destroyed, because fixture members outlive TearDown
    // and the path would otherwise point at a deleted folder.
    kt36::platform::setProgramDirForTests({});
    kt36::resetProgramState();
  }
  void writeLanguage(const QByteArray &contents) const {
    program.write(QStringLiteral("language/english.ini"), contents);
  }

  testsupport::ScratchDir program;
};

} // namespace fivetonetest
