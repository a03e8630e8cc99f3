#pragma once

// A scratch installation for the tests of the radio operations, the factory
// mode and the link dialogs: <scratch>/V100 is the program folder with the
// shipped language files and initial data files, <scratch>/Version.ini the
// version file. The program state is fresh and English, the message tables
// filled, a scripted message box installed. Undone on destruction.

#include "core/datafiles.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/uihooks.h"
#include "core/version.h"
#include "link/factory.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "tests/testsupport.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <ostream>

// Readable texts in test messages.
inline void PrintTo(const QString &text, std::ostream *os) {
  *os << '"' << text.toStdString() << '"';
}

namespace opstest {

inline QByteArray sourceFile(const QString &relative) {
  QFile f(QStringLiteral(KT36_SOURCE_DIR "/") + relative);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return f.readAll();
}

class Install {
public:
  Install() {
    kt36::resetProgramState();
    kt36::resetVersionTables();
    kt36::resetMessageTables();
    kt36::ui::clearHooks();
    kt36::setTestDataFileName(QString());
    kt36::platform::setProgramDirForTests(scratch.file(QStringLiteral("V100")));
    kt36::platform::setUserDataDirForTests(scratch.file(QStringLiteral("user")));
    for (const char *name : {"english.ini", "chinese.ini", "mysetup.ini"})
      write(QStringLiteral("language/") + QLatin1String(name),
            sourceFile(QStringLiteral("resources/language/") + QLatin1String(name)));
    scratch.write(QStringLiteral("Version.ini"),
                  sourceFile(QStringLiteral("resources/Version.ini")));
    for (int plan = 0; plan < 2; ++plan) {
      const kt36::DataFileBytes files = kt36::makeNewDataFiles(plan);
      const QString base = QStringLiteral("Init/KT-36_%1").arg(plan);
      write(base + QStringLiteral(".dat"), files.dat);
      write(base + QStringLiteral(".fre"), files.fre);
    }
    kt36::ReadVersionIni();
    kt36::setLanguage(kt36::kLanguageEnglish);
    kt36::InitMessageTables();
    kt36::InitButtonCaptions();
    kt36::MakeNewData();
  }
  ~Install() {
    kt36::setTestDataCompanionHooks({});
    kt36::setTestDataFileName(QString());
    kt36::ui::clearHooks();
    kt36::platform::setProgramDirForTests(QString());
    kt36::platform::setUserDataDirForTests(QString());
    kt36::resetProgramState();
    kt36::resetVersionTables();
  }
  Install(const Install &) = delete;
  Install &operator=(const Install &) = delete;

  QString file(const QString &relative) const {
    return scratch.file(QStringLiteral("V100/") + relative);
  }
  void write(const QString &relative, const QByteArray &bytes) const {
    scratch.write(QStringLiteral("V100/") + relative, bytes);
  }
  QByteArray read(const QString &relative) const {
    return scratch.read(QStringLiteral("V100/") + relative);
  }

  testsupport::ScratchDir scratch;
  kt36::platform::ScriptedMessageBox box;
};

inline QByteArray bytesOf(const kt36::TestDataType &data) {
  return QByteArray(reinterpret_cast<const char *>(data.data()),
                    static_cast<qsizetype>(data.size()));
}

inline kt36::TestDataType testDataOf(std::initializer_list<int> values) {
  kt36::TestDataType t{};
  int i = 0;
  for (int v : values)
    t[static_cast<std::size_t>(i++)] = static_cast<kt36::byte>(v);
  return t;
}

// Runs the event loop until `done` holds or `limitMs` has passed; the result
// of `done` at the end.
template <class Done> bool spinUntil(Done done, int limitMs) {
  QEventLoop loop;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (done())
      loop.quit();
  });
  tick.start(5);
  QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
  if (!done())
    loop.exec();
  return done();
}

} // namespace opstest
