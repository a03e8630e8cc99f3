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
  QLabel *Label1 = nullptr;                                          // range row
  platform::ControlArray<platform::OptionButton> Option1{"Option1"}; // all / from .. to
  platform::ControlArray<platform::TextBox> Text1{"Text1"};          // first, last channel
  QLabel *Label2 = nullptr;
  platform::CheckBox *Check4 = nullptr; // clear the channels outside the range
  QPushButton *CommandApply = nullptr;
  QPushButton *CommandClose = nullptr;
  QPushButton *CommandFun = nullptr; // switches the pages

  // ---- The two pages, one shown at a time
  QGroupBox *Frame1 = nullptr; // value page
  QGroupBox *Frame2 = nullptr; // item page

  // ---- Item page: one box per item (11 and 15 never shown)
  platform::ControlArray<platform::CheckBox> Check2{"Check2"};
  QPushButton *CommandSelAll = nullptr;
  QPushButton *CommandSelNone = nullptr;

  // ---- Value page
  platform::ControlArray<QLabel> Label3{"Label3"};          // row labels (no Label3(5))
  platform::ControlArray<QLabel> Label4{"Label4"};          // value labels
  platform::ControlArray<platform::TextBox> Text2{"Text2"}; // value boxes (10, 11 never shown)
  // The containers of the option groups: 0 Option2, 1 Option3, 2 Option4,
  // 3 Option5, 4 Option9, 5 Option10, 6 Option6, 7 Option7.
  platform::ControlArray<QWidget> Frame3{"Frame3"};
  platform::ControlArray<platform::OptionButton> Option2{"Option2"};   // receive up / down
  platform::ControlArray<platform::OptionButton> Option3{"Option3"};   // transmit rule
  platform::ControlArray<platform::OptionButton> Option4{"Option4"};   // offset + / -
  platform::ControlArray<platform::OptionButton> Option5{"Option5"};   // transmit up / down
  platform::ControlArray<platform::OptionButton> Option6{"Option6"};   // fixed name / numbered
  platform::ControlArray<platform::OptionButton> Option7{"Option7"};   // ID up / down
  platform::ControlArray<platform::OptionButton> Option9{"Option9"};   // decode tone up / down
  platform::ControlArray<platform::OptionButton> Option10{"Option10"}; // encode tone up / down
  // 0 decode tone, 1 encode tone, 2 step, 3 spacing, 4 power, 5 signalling,
  // 6 squelch mode, 7 DTMF PTT-ID, 8 5-Tone PTT-ID (never shown), 9 scrambler,
  // 10 busy lock, 11 DTMF memory, 12 2-Tone entry and 13 5-Tone entry (never
  // shown).
  platform::ControlArray<platform::DropDownList> Combo1{"Combo1"};
  // 0 decode random, 1 encode random, 2 encode equals decode.
  platform::ControlArray<platform::CheckBox> Check3{"Check3"};
  // Items 14 to 18: TX inhibit, compander, scan add, reverse, talk-around.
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
