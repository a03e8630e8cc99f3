#pragma once

// The process-wide data of the program. One instance lives from start to exit;
// every window, the radio link and the data files work on it. Tests reset it
// with resetProgramState().

#include "core/records.h"

#include <QString>
#include <array>
#include <optional>

namespace kt36 {

struct ProgramState {
  // The data being edited and their snapshot. The channel count lives in
  // WorkingData.ChannelCount; the records themselves in ChannelList.
  DataFileType WorkingData;
  DataFileType SavedData;
  ChannelArray ChannelList{};
  ChannelArray SavedChannelList{};

  // Clipboard and channel editing.
  ChannelRecord ChannelClipboard;
  std::array<int16, 3> ChannelClipValid{}; // 0 channel grid, 1 unused, 2 FM grid
  ChannelRecord EditChannel;
  int16 CurrentSlot = 0;
  int16 EditRow = 0;
  int16 EditColumn = 0;
  RadioSettingsType RadioSettingsEdit;

  EmbeddedInfoType EmbeddedInfo;
  TestDataType TestData{};
  TestDataType TestDataSnapshot{};

  // Band plan and limits (index 0 UHF, 1 VHF; MHz). A fresh state holds the
  // default band plan 1 with its limits already derived.
  QString BandPlanText = QStringLiteral("UHF(430 - 432 MHz) VHF(144 - 146 MHz)");
  int16 BandPlanIndex = 1;
  std::array<double, 2> RxLowLimit{430.0, 144.0};
  std::array<double, 2> RxHighLimit{432.0, 146.0};
  std::array<double, 2> TxLowLimit{430.0, 144.0};
  std::array<double, 2> TxHighLimit{432.0, 146.0};
  std::array<QString, 2> RxBandText{QStringLiteral("430 - 432 MHz"),
                                    QStringLiteral("144 - 146 MHz")};
  std::array<QString, 2> TxBandText{QStringLiteral("430 - 432 MHz"),
                                    QStringLiteral("144 - 146 MHz")};
  double FmLowLimit = 88.0;
  double FmHighLimit = 108.0;

  // Model and version.
  QString ModelName = QStringLiteral("KT-36");
  QString ModelShownName = QStringLiteral("KT-36");
  QString RadioModel = QStringLiteral("KT-36");
  QString RadioVersion = QStringLiteral("V100");
  int16 RadioBandCode = 0;
  QString RadioBandText;

  // Shared state.
  std::array<int16, 4> RadioFeatureFlags{};
  int16 UntitledFlag = -1;
  QString DataFilePath = QStringLiteral("new.dat");
  // Set while the data come from an open whose channel file did not hold the
  // channels of its data file (a write then empties the radio's others).
  struct IncompleteChannelFileNote {
    QString path;     // the channel file
    int expected = 0; // the channels the data file counted
  };
  std::optional<IncompleteChannelFileNote> IncompleteChannelFile;
  QString CommBookFilePath = QStringLiteral("new.cb");
  int16 RadioKilled = 0;
  int16 RadioStunned = 0;
  int16 LanguageIndex = 1; // 1 English, 2 Chinese
  QString LanguageFileName;
  QString LanguageFilePath; // relative to the program folder: "/language/<file>"
  int16 ComPortNumber = 0;
  int16 FactoryTestMode = 0;

  // Start-up values.
  int16 HelpAvailable = 0;
  int16 PrintAvailable = 0;
  int16 InitModeFlag = 0;
  int16 NoEcho = -1;
  int16 CommEnabled = -1;
  QString PasswordText;
  int EchoSkip = 0;
  int ReadBlockLength = 16;
  int WriteBlockLength = 16;
  int16 IsVista = 0;
  bool IsFirstRun = false;
  int16 ComHandshaking = 0;
  int16 ComStopBits = 0;
  int16 FactoryFres = 0;
  std::array<byte, 20> BatchFlags{};
};

// The one process-wide instance.
ProgramState &state();

// Back to a freshly constructed state (for tests and a clean start).
void resetProgramState();

} // namespace kt36
