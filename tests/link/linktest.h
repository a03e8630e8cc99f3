#pragma once

// Shared chunks of the link tests: a language file with the link's texts, the
// label of a frame as the transcripts show it, a skip list for the transfer
// plan.

#include "core/langtext.h"
#include "core/messages.h"
#include "core/state.h"
#include "link/frames.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "tests/testsupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace linktest {

inline const QString kPortFailureText = QStringLiteral("Cannot open the serial port.");
inline const QString kPromptText = QStringLiteral("Communication failed. Retry?");
inline const QString kConnectionLostText = QStringLiteral("The line to the radio broke.");
inline const QString kBandPlanUnknownText = QStringLiteral("Unknown band plan.");
inline const QString kBandPlanCodeText = QStringLiteral("Band code:");

// A message box that can act while it is "open", as the real modal one lets
// the event loop run.
class ActingMessageBox : public kt36::platform::ScriptedMessageBox {
public:
  std::function<void(const QString &text)> whileOpen;
  kt36::platform::MsgResult show(const QString &text, kt36::platform::MsgButtons buttons,
                                 kt36::platform::MsgIcon icon, const QString &title) override {
    if (whileOpen)
      whileOpen(text);
    return ScriptedMessageBox::show(text, buttons, icon, title);
  }
};

// A program folder with an English language file holding the link's texts; the
// program state fresh, English, the message tables filled.
class LinkEnvironment {
public:
  LinkEnvironment() {
    dir_.write(QStringLiteral("language/english.ini"),
               QStringLiteral("[OTHER]\n101=OK\n102=Cancel\n1401=Serial port\n1402=Port\n"
                              "2002=%1\n2003=%2\n2020=%3\n2021=%4\n2022=%5\n"
                              "3100=Password\n3101=Enter password\n"
                              "9063=No program version serves this radio.\n"
                              "9060=Radio version\n9061=Program version\n9062=Version differs\n")
                   .arg(kPortFailureText, kPromptText, kConnectionLostText, kBandPlanUnknownText,
                        kBandPlanCodeText)
                   .toUtf8());
    dir_.write(QStringLiteral("language/mysetup.ini"),
               QByteArrayLiteral("[language]\ncomPort=1\n"));
    kt36::platform::setProgramDirForTests(dir_.path());
    kt36::resetProgramState();
    kt36::setLanguage(kt36::kLanguageEnglish);
    kt36::InitMessageTables();
    kt36::state().ComPortNumber = 1;
  }
  ~LinkEnvironment() {
    kt36::resetProgramState();
    kt36::platform::setProgramDirForTests(QString());
  }
  const testsupport::ScratchDir &dir() const { return dir_; }

private:
  testsupport::ScratchDir dir_;
};

// "PROGRAM", "FACTORY", "IDENT", "R 0010", "W 0100", "END"; hex for anything else.
inline QString frameLabel(const QByteArray &frame) {
  if (frame == kt36::ProgramHandshakeFrame())
    return QStringLiteral("PROGRAM");
  if (frame == kt36::FactoryHandshakeFrame())
    return QStringLiteral("FACTORY");
  if (frame == kt36::EndFrame())
    return QStringLiteral("END");
  if (frame == kt36::IdentRequestFrame())
    return QStringLiteral("IDENT");
  if ((frame.startsWith('R') && frame.size() == 4) || (frame.startsWith('W') && frame.size() > 4)) {
    const int address =
        static_cast<std::uint8_t>(frame.at(1)) * 256 + static_cast<std::uint8_t>(frame.at(2));
    return QStringLiteral("%1 %2")
        .arg(QChar(frame.at(0)))
        .arg(address, 4, 16, QChar(u'0'))
        .toUpper();
  }
  return QString::fromLatin1(frame.toHex(' ').toUpper());
}

// The block reads of a stretch of memory as the transcripts show them, from
// "R <from>" to "R <to>".
inline QStringList readBlocks(int from, int to) {
  QStringList l;
  for (int a = from; a <= to; a += 16)
    l << QStringLiteral("R %1").arg(a, 4, 16, QChar(u'0')).toUpper();
  return l;
}

// Address ranges the transfer leaves out, as the planner keeps them.
struct SkipList {
  std::vector<std::pair<int, int>> ranges;
  int operator()(int address) const {
    for (const auto &[start, end] : ranges) {
      if (address >= start && address <= end)
        return end + 1;
    }
    return address;
  }
};

} // namespace linktest
