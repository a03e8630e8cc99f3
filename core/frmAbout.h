#pragma once

// The about box: title, version, description and disclaimer. Its
// system-information button stays hidden; there is no system-information tool
// to start on this platform.

#include "platform/dialogform.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace kt36 {

// The program version the about box shows (major.minor.revision).
inline constexpr int kAppVersionMajor = 1;
inline constexpr int kAppVersionMinor = 0;
inline constexpr int kAppVersionRevision = 2;

class frmAbout : public platform::DialogForm {
  Q_OBJECT
public:
  // Builds the box and runs Form_Load.
  explicit frmAbout(QWidget *parent = nullptr);

  QLabel *picIcon = nullptr;
  QLabel *lblTitle = nullptr;
  QLabel *lblVersion = nullptr;
  QLabel *lblDescription = nullptr;
  QLabel *lblDisclaimer = nullptr;
  // A grey line with a white one below.
  enum Line1Index : int { linShade = 0, linLight = 1 };
  platform::ControlArray<QFrame> Line1{QStringLiteral("Line1")};
  QPushButton *cmdOK = nullptr;      // default and cancel button
  QPushButton *cmdSysInfo = nullptr; // hidden

  void Form_Load();
  void cmdOK_Click();
  void cmdSysInfo_Click() { StartSysInfo(); }

  // Reports that system information is not available ("此时系统信息不可用").
  void StartSysInfo();
  // There is no registry: the receiving text becomes empty, result false.
  bool GetKeyValue(long rootKey, const QString &keyName, const QString &subKeyRef,
                   QString &keyValue);

  // The version line: text 2200, a blank, major.minor.revision.
  static QString versionLine();
};

} // namespace kt36
