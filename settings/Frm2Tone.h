#pragma once

// The 2-Tone dialog: the decode header, the encode timing and the table of
// the 32 encode entries, over the whole working copy RadioSettingsEdit. OK
// makes the copy the data and repairs the channels' 2-Tone references;
// Cancel drops it. The main window keeps its command hidden; printing loads
// it hidden and reads its controls.

#include "platform/dialogform.h"
#include "platform/qtcontrols.h"
#include "platform/qtgrid.h"

#include <QLabel>
#include <QPushButton>

#include <array>

namespace kt36 {

struct TwoToneType;

class Frm2Tone : public platform::DialogForm {
  Q_OBJECT
public:
  explicit Frm2Tone(QWidget *parent = nullptr);

  // Tab 0: Label1(i) names Combo1(i), the encode timing.
  enum Combo1Index : int {
    cboFirstToneTime = 0,
    cboSecondToneTime = 1,
    cboLongToneTime = 2,
    cboGapTime = 3,
    cboResetTime = 4,
    // The three tone durations share one list of items.
    cboFirstDuration = cboFirstToneTime,
    cboLastDuration = cboLongToneTime,
  };
  static constexpr int kCombo1Count = cboResetTime + 1;
  enum Label1Index : int {
    lblFirstToneTime = 0,
    lblSecondToneTime = 1,
    lblLongToneTime = 2,
    lblGapTime = 3,
    lblResetTime = 4,
  };
  // Tab 1: Label2(j) names Combo2(j), Label3(k) names Text2(k), tones A to D.
  enum Combo2Index : int { cboDecodeFormat = 0, cboDecodeResponse = 1 };
  static constexpr int kCombo2Count = cboDecodeResponse + 1;
  enum Label2Index : int { lblDecodeFormat = 0, lblDecodeResponse = 1 };
  enum Text2Index : int { txtToneA = 0, txtToneB = 1, txtToneC = 2, txtToneD = 3 };
  static constexpr int kText2Count = txtToneD + 1;
  enum Label3Index : int { lblToneA = 0, lblToneB = 1, lblToneC = 2, lblToneD = 3 };

  platform::TabControl *SSTab1 = nullptr;
  // Tab 0: the timing lists with their labels, the side tone and the table
  // with its floating editors (Text1 tones, Text3 names).
  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  platform::ControlArray<platform::DropDownList> Combo1{QStringLiteral("Combo1")};
  platform::CheckBox *Check1 = nullptr;
  platform::FlexGrid *MSHFlexGrid1 = nullptr;
  platform::TextBox *Text1 = nullptr;
  platform::TextBox *Text3 = nullptr;
  // Tab 1: decode format and response, tones A to D.
  platform::ControlArray<QLabel> Label2{QStringLiteral("Label2")};
  platform::ControlArray<platform::DropDownList> Combo2{QStringLiteral("Combo2")};
  platform::ControlArray<QLabel> Label3{QStringLiteral("Label3")};
  platform::ControlArray<platform::TextBox> Text2{QStringLiteral("Text2")};
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;

  // The cell whose editor is open; 0, 0 before the user enters one.
  int CurTwoToneRow = 0;
  int CurTwoToneCol = 0;
  bool TwoToneLoaded = false;

  void CommandOK_Click();
  void CommandCancel_Click();
  void Combo2_Click(int index);
  void Text2_LostFocus(int index);
  void MSHFlexGrid1_EnterCell();
  void MSHFlexGrid1_Click();
  void MSHFlexGrid1_Scroll();
  void Text1_KeyPress(int &keyAscii);
  void Text3_KeyPress(int &keyAscii);

private:
  void Form_Load();
  void InitTwoToneList();
  void InitTwoToneGrid();
  void ShowTwoToneData();
  void SaveTwoToneData();
  void SaveTwoToneCell(int row, int col);
  // The entry block of the working copy.
  static TwoToneType &edit();
  // Puts the open editor back over its cell (the grid scrolled or moved).
  void followOpenEditor();
  // The tones A..D the show repaired in the working copy.
  std::array<bool, 4> toneRepaired_{};
};

} // namespace kt36
