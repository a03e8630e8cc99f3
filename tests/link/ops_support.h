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
#include "tests/core/installfolder.h"
#include "tests/testsupport.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace opstest {

using installtest::sourceFile;

// The shipped installation with the initial data files, new data made, and
// the factory mode's file hooks undone at the end.
class Install : public installtest::InstallFolder {
public:
  Install() {
    kt36::setTestDataFileName(QString());
    kt36::MakeNewData();
  }
  ~Install() {
    kt36::setTestDataCompanionHooks({});
    kt36::setTestDataFileName(QString());
  }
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

// The texts of the boxes shown, each without the values a read names after
// its success message (text 9438 and the lines after it): the radios these
// tests read hold random bytes, much of them outside what the program offers.
inline QStringList withoutValuesKeptAsRead(QStringList texts) {
  const QString kept = QStringLiteral("\r\n") + kt36::GetLangText(9438);
  for (QString &text : texts) {
    const qsizetype at = text.indexOf(kept);
    if (at >= 0)
      text.truncate(at);
  }
  return texts;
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
