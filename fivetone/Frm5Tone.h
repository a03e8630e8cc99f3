#pragma once

// The 5-Tone dialog: own ID and timing, the tone standard, the eight decode
// info codes, the PTT-ID begin and end codes and the call list of 100 codes,
// edited in the 5-Tone block of the working copy RadioSettingsEdit. Its load
// copies the whole RadioSettings into the working copy and shows it; only OK
// copies it back (and the decode time, which the dialog keeps beside the
// working copy), then repairs the channels' and the alarm's references to
// call-list entries. Cancel, Escape and the close button drop it all.
//
// The call list is edited in place: one floating editor at a time over the
// current cell (code, standard, period, name), committed into the entry when
// the user moves on, scrolls, leaves the own ID or presses OK. Special calls
// (data message, ANI, PTT-ID) come from the special-call composer and the
// user tone set from its own dialog, both opened through their seams
// (fivetone/subdialogs.h).
//
// Printing loads the dialog without showing it and reads its controls by
// index; the constructor runs the whole load.

#include "core/records.h"
#include "fivetone/tone5data.h"
#include "platform/dialogform.h"
#include "platform/qtgrid.h"

#include <QString>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kt36 {

struct InfoFunctionRule;

class Frm5Tone : public platform::DialogForm {
  Q_OBJECT
public:
  explicit Frm5Tone(QWidget *parent = nullptr);

  // ---- Controls, named and indexed as the form names them ----
  // The indexes of Combo1, Text4, Combo4 and Combo5 are those of the values
  // the data road reads and shows (fivetone/tone5data.h).
  using Combo1Index = Tone5Controls::Combo1Index;
  using Text4Index = Tone5Controls::Text4Index;
  using Combo4Index = Tone5Controls::Combo4Index;
  using Combo5Index = Tone5Controls::Combo5Index;
  using enum Tone5Controls::Combo1Index;
  using enum Tone5Controls::Text4Index;
  using enum Tone5Controls::Combo4Index;
  using enum Tone5Controls::Combo5Index;

  platform::TextBox *Text2 = nullptr; // own ID
  // Combo1: the standard, the decode response, the tone period and the timing
  // lists, by Combo1Index. There is no Combo1(0).
  platform::ControlArray<platform::DropDownList> Combo1{QStringLiteral("Combo1")};
  // Label1(0) labels Text2, Label1(i) Combo1(i).
  enum Label1Index : int {
    lblOwnId = 0,
    lblStandard = 1,
    lblDecodeResponse = 2,
    lblTonePeriod = 3,
    lblDelayA = 4, // the first of the timing lists' labels
    lblDecodeTime = 5,
    lblDelayB = 6,
    lblExtraTime = 7,
    lblFirstDigitDelay = 8,
    lblPauseTime = 9,
    lblPauseCode = 10,
    lblTone5DecodeTime = 11,
    lblPauseDelay = 12,
  };
  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  platform::CheckBox *Check1 = nullptr; // side tone

  // The call list: row r shows entry r - 1; columns 0 number, 1 type, 2 code,
  // 3 standard, 4 period, 5 name; row 0 and columns 0 and 1 are fixed.
  platform::FlexGrid *MSHFlexGrid1 = nullptr;
  static constexpr int kTypeCol = 1;
  static constexpr int kCodeCol = 2;
  static constexpr int kStandardCol = 3;
  static constexpr int kPeriodCol = 4;
  static constexpr int kNameCol = 5;
  platform::TextBox *Text3 = nullptr;       // code editor (column 2)
  platform::DropDownList *Combo2 = nullptr; // standard editor (column 3)
  platform::DropDownList *Combo3 = nullptr; // period editor (column 4)
  platform::TextBox *Text6 = nullptr;       // name editor (column 5)

  QPushButton *Command1 = nullptr; // special call for the current row
  QPushButton *Command4 = nullptr; // user tone set
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;
  QPlainTextEdit *Text1 = nullptr; // tone table of a standard

  // Decode info codes: Combo6 chooses 1..8, Frame3 holds the chosen one.
  QGroupBox *Frame2 = nullptr;
  QLabel *Label3 = nullptr;
  platform::DropDownList *Combo6 = nullptr;
  QGroupBox *Frame3 = nullptr;
  enum Combo7Index : int { cboInfoFunction = 0, cboInfoResponse = 1 };
  platform::ControlArray<platform::DropDownList> Combo7{QStringLiteral("Combo7")};
  // Label4 labels the function, the response, the code and the name.
  enum Label4Index : int {
    lblInfoFunction = 0,
    lblInfoResponse = 1,
    lblInfoCode = 2,
    lblInfoName = 3, // never shown
  };
  platform::ControlArray<QLabel> Label4{QStringLiteral("Label4")};
  platform::TextBox *Text5 = nullptr; // code
  platform::TextBox *Text7 = nullptr; // name: never shown, carried

  // PTT-ID codes, i = 0 begin, 1 end.
  enum Frame1Index : int { fraPttIdBegin = 0, fraPttIdEnd = 1 };
  platform::ControlArray<QGroupBox> Frame1{QStringLiteral("Frame1")};
  enum Label2Index : int { lblPttIdBeginCode = 0, lblPttIdEndCode = 1 };
  platform::ControlArray<QLabel> Label2{QStringLiteral("Label2")};
  platform::ControlArray<platform::TextBox> Text4{QStringLiteral("Text4")};
  platform::ControlArray<platform::DropDownList> Combo4{QStringLiteral("Combo4")};
  platform::ControlArray<platform::DropDownList> Combo5{QStringLiteral("Combo5")};
  QPushButton *Command2 = nullptr;
  QPushButton *Command3 = nullptr;

  // ---- Public state ----
  int CurTone5Row = 0;     // grid row of the floating editor, 0 = none
  int CurTone5Col = 0;     // its column
  int CurInfoCodeID = 0;   // info code 1..8 shown, 0 = none yet
  int SpecialEditMode = 0; // what the composer last edited: 0 row, 1 begin, 2 end

  // ---- Public methods ----
  static QString Mid5ToneNoE(const QString &text, int start, int count);
  // Commits the editor of column col into entry row - 1 and its cell.
  void SaveTone5Cell(int row, int col);
  void SaveInfoCode(int id);
  void ShowInfoCode();
  // False (its messages shown) when the kill, stun and wake-up codes clash.
  bool IsInfoKillStunWakenOK();
  // The tone table of a standard (the user tone set for any other name).
  void ShowStandardTone(const QString &name);

  // Whether the load has finished (the grid handlers act from then on).
  bool isLoaded() const { return LoadedFlag; }
  // The decode time the dialog holds for OK (a list index, 0..200).
  byte decodeTime() const { return decodeTime_; }

  // ---- Event handlers, public so tests drive them as the user does ----
  void CommandOK_Click();
  void CommandCancel_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Combo1_Click(int index);
  void Combo2_Click(bool byUser);
  void Combo4_Click(int index);
  void Combo6_Click();
  void Combo7_Click(int index);
  void MSHFlexGrid1_EnterCell();
  void MSHFlexGrid1_Click();
  void MSHFlexGrid1_DblClick();
  void MSHFlexGrid1_Scroll();
  void Text2_LostFocus();
  void Text4_LostFocus(int index);

private:
  void makeControls();
  void connectEvents();
  void Form_Load();
  // Gives the four boxes their context menus back as the dialog closes.
  void Form_Unload();
  void setCaptions();
  void placeLabels();
  void InitTone5Lists();
  void InitTone5Grid();
  void ShowTone5Data();
  // Remembers the controls ShowTone5Data fills as the display of the working
  // copy, so that SaveTone5Data stores only what the user changed since.
  void rememberTone5Shown();
  void SaveTone5Data();
  void ReSetSelfIDCode();
  // The response list and name box as a function's rule leaves them.
  void applyFunctionRule(const InfoFunctionRule &rule);

  // The special-call composer for SpecialEditMode.
  void openSpecialCall(int mode);
  // Enter in a grid editor: the move it makes in the grid.
  void editorEnter(QWidget *editor);
  // The next row for an Enter move: from the last row back to row 1.
  int nextRow() const;
  // Hides the four grid editors; the focus goes to the grid first when one of
  // them has it, so it never wanders into another box on the way.
  void hideEditors();
  Tone5CodeType &entryOfRow(int row);

  bool LoadedFlag = false;
  QString OldSelfID;
  byte decodeTime_ = 0;
};

} // namespace kt36
