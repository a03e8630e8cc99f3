#pragma once

// The batch editor: creates or changes a range of memory channels in one
// pass. The user picks the range, switches the edit items on or off on the
// item page (each change is saved to BatchFun.ini at once) and gives on the
// value page a start value and the way it varies for each item that is on.
// Apply runs the generator (channel/batchgen.h) over the channel list and
// leaves the dialog open; Close, Escape and the title-bar close end it.
//
// The controls are named and indexed as the form names them, so tests and
// tools find them by index; the rules behind the boxes and the generator are
// plain functions of channel/batchinput.h and channel/batchgen.h.

#include "channel/batchgen.h"
#include "platform/dialogform.h"

#include <array>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kt36 {

class FrmCHBatch : public platform::DialogForm {
  Q_OBJECT
public:
  explicit FrmCHBatch(QWidget *parent = nullptr);

  // ---- Outside both pages
  QLabel *Label1 = nullptr; // range row
  enum Option1Index : int { optAllChannels = 0, optChannelRange = 1 };
  platform::ControlArray<platform::OptionButton> Option1{"Option1"};
  enum Text1Index : int { txtFirstChannel = 0, txtLastChannel = 1 };
  platform::ControlArray<platform::TextBox> Text1{"Text1"};
  QLabel *Label2 = nullptr;
  platform::CheckBox *Check4 = nullptr; // clear the channels outside the range
  QPushButton *CommandApply = nullptr;
  QPushButton *CommandClose = nullptr;
  QPushButton *CommandFun = nullptr; // switches the pages

  // ---- The two pages, one shown at a time
  QGroupBox *Frame1 = nullptr; // value page
  QGroupBox *Frame2 = nullptr; // item page

  // ---- Item page: one box per item, indexed by BatchItem (channel/batchflags.h);
  // the 5-Tone PTT-ID and compander boxes are never shown.
  platform::ControlArray<platform::CheckBox> Check2{"Check2"};
  QPushButton *CommandSelAll = nullptr;
  QPushButton *CommandSelNone = nullptr;

  // ---- Value page
  // Row labels of items 0 to 13: there is no Label3(5), so the rows of the
  // lists stand one index above their item.
  enum Label3Index : int {
    lblRxFreqRow = 0,
    lblTxFreqRow = 1,
    lblDecodeToneRow = 2,
    lblEncodeToneRow = 3,
    lblNameRow = 4,
    lblStepRow = 6,
    lblSpacingRow = 7,
    lblPowerRow = 8,
    lblSignallingRow = 9,
    lblSquelchModeRow = 10,
    lblDtmfPttIdRow = 11,
    lblFiveTonePttIdRow = 12,
    lblScramblerRow = 13,
    lblBusyLockRow = 14,
  };
  platform::ControlArray<QLabel> Label3{"Label3"};
  // Value labels, each before the control it names.
  enum Label4Index : int {
    lblRxStart = 0,
    lblRxStep = 1,
    lblTxStep = 2,
    lblDecodeTone = 3,
    lblDecodeInterval = 4,
    lblEncodeTone = 5,
    lblEncodeInterval = 6,
    lblIdStep = 7,
  };
  platform::ControlArray<QLabel> Label4{"Label4"};
  // Value boxes, indexed by BatchBox (channel/batchinput.h); the identifier
  // boxes are never shown.
  platform::ControlArray<platform::TextBox> Text2{"Text2"};
  // The containers of the option groups.
  enum Frame3Index : int {
    fraRxDirection = 0,     // Option2
    fraTxRule = 1,          // Option3, its options one under the other
    fraOffsetSign = 2,      // Option4
    fraTxDirection = 3,     // Option5
    fraDecodeDirection = 4, // Option9
    fraEncodeDirection = 5, // Option10
    fraNameKind = 6,        // Option6
    fraIdDirection = 7,     // Option7
  };
  platform::ControlArray<QWidget> Frame3{"Frame3"};
  enum Option2Index : int { optRxUp = 0, optRxDown = 1 };
  platform::ControlArray<platform::OptionButton> Option2{"Option2"};
  // The transmit rule (BatchTxRule).
  enum Option3Index : int { optTxSameAsRx = 0, optTxByOffset = 1, optTxByStart = 2 };
  platform::ControlArray<platform::OptionButton> Option3{"Option3"};
  enum Option4Index : int { optOffsetAdded = 0, optOffsetSubtracted = 1 };
  platform::ControlArray<platform::OptionButton> Option4{"Option4"};
  enum Option5Index : int { optTxUp = 0, optTxDown = 1 };
  platform::ControlArray<platform::OptionButton> Option5{"Option5"};
  enum Option6Index : int { optFixedName = 0, optNumberedName = 1 };
  platform::ControlArray<platform::OptionButton> Option6{"Option6"};
  enum Option7Index : int { optIdUp = 0, optIdDown = 1 };
  platform::ControlArray<platform::OptionButton> Option7{"Option7"};
  enum Option9Index : int { optDecodeUp = 0, optDecodeDown = 1 };
  platform::ControlArray<platform::OptionButton> Option9{"Option9"};
  enum Option10Index : int { optEncodeUp = 0, optEncodeDown = 1 };
  platform::ControlArray<platform::OptionButton> Option10{"Option10"};
  // The value lists; the 5-Tone PTT-ID and the 2-Tone and 5-Tone entry lists
  // are never shown.
  enum Combo1Index : int {
    cboDecodeTone = 0,
    cboEncodeTone = 1,
    cboStep = 2,
    cboSpacing = 3,
    cboPower = 4,
    cboSignalling = 5,
    cboSquelchMode = 6,
    cboDtmfPttId = 7,
    cboFiveTonePttId = 8,
    cboScrambler = 9,
    cboBusyLock = 10,
    cboDtmfMemory = 11,
    cboTwoToneEntry = 12,
    cboFiveToneEntry = 13,
  };
  platform::ControlArray<platform::DropDownList> Combo1{"Combo1"};
  enum Check3Index : int {
    chkDecodeRandom = 0,
    chkEncodeRandom = 1,
    chkEncodeEqualsDecode = 2,
  };
  platform::ControlArray<platform::CheckBox> Check3{"Check3"};
  // Items 14 to 18, indexed by BatchCheck (channel/batchgen.h).
  platform::ControlArray<platform::CheckBox> Check1{"Check1"};
  QLabel *Label5 = nullptr;
  platform::TextBox *Text3 = nullptr; // custom CTCSS tone, Hz

  // ---- The form's public methods
  void InitShowList();
  void ChangShowByLanguage();
  void ShowBatchFun();
  void SetShowData();

  // ---- Handlers, public so tests drive them
  void Check2_Click(int index);
  void Check1_Click(int index);
  void Check3_Click(int index);
  void Combo1_Click(int index);
  void Option1_Click(int index);
  void Option3_Click(int index);
  void Option6_Click(int index);
  void Text1_Change(int index);
  void Text1_KeyPress(int index, int &keyAscii);
  void Text2_Change(int index);
  void Text2_KeyPress(int index, int &keyAscii);
  void Text2_LostFocus(int index);
  void Text3_KeyPress(int &keyAscii);
  void Text3_LostFocus();
  void CommandFun_Click();
  void CommandSelAll_Click();
  void CommandSelNone_Click();
  void CommandApply_Click();
  void CommandClose_Click();

  // True while the item page is shown.
  bool itemPageShown() const { return pageFlag_; }
  // What the controls show, as the generator reads it.
  BatchInputs inputs() const;

private:
  void Form_Load();
  void makeRangeRow();
  void makeValuePage();
  void makeItemPage();
  void connectHandlers();
  void fitCaptions();
  // Rewrites the boxes whose normalised text differs from what they show.
  void showNormalisedTexts(const BatchInputs &normalised);
  void setRowShown(int item, bool shown);
  void setBoxText(platform::TextBox *box, const QString &text);

  bool pageFlag_ = false;
  // The controls of each item's value row.
  std::array<std::vector<QWidget *>, 20> rows_;
};

} // namespace kt36
