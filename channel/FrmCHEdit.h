#pragma once

// "Channel Edit": the modal dialog that edits one channel or special slot in
// full, the slot CurrentSlot names, whether a channel exists there yet. The
// main window opens it from the ">>" column of its channel grid and from
// Edit > Channel; printing loads it hidden and reads its captions and value
// lists by control and index, hidden controls included.
//
// The form shows the slot's record through its controls in a fixed order and
// lets the click rules of the lists and boxes run as they go, as a user's
// choices would; OK builds the record from the controls again
// (channel/cheditlogic.h), or clears a memory channel whose receive
// frequency was emptied, redraws the slot's grid row and repairs the channel
// references of the other settings. Controls the dialog does not offer stay
// on it hidden and carry their fields from display to OK.

#include "core/records.h"
#include "platform/dialogform.h"

#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kt36 {

class FrmCHEdit : public platform::DialogForm {
  Q_OBJECT
public:
  explicit FrmCHEdit(QWidget *parent = nullptr);

  // Controls as the form names them. Text1(0) receive frequency, (1) offset
  // (hidden), (2) to (7) the name's characters, (8) and (9) hidden spare
  // boxes, (10) transmit frequency; Text2 the PTT-ID code (hidden); Text3 the
  // custom CTCSS tone.
  platform::ControlArray<platform::TextBox> Text1{QStringLiteral("Text1")};
  platform::TextBox *Text2 = nullptr;
  platform::TextBox *Text3 = nullptr;
  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  platform::ControlArray<QLabel> Label2{QStringLiteral("Label2")};
  QLabel *Label3 = nullptr;
  QLabel *Label4 = nullptr;
  // Combo1: 0 step, 1 spacing, 2 power, 3 signalling relation (hidden),
  // 4 optional signalling, 5 decode tone type, 6 scrambler (hidden), 7 DTMF
  // PTT-ID, 8 5-Tone PTT-ID (hidden), 9 squelch mode, 10 encode tone type,
  // 11 every squelch mode (hidden), 12 additional display (hidden), 13 busy
  // lock, 14 spare (hidden).
  platform::ControlArray<platform::DropDownList> Combo1{QStringLiteral("Combo1")};
  // Shift direction (hidden): none, "-", "+".
  platform::DropDownList *Combo2 = nullptr;
  // Combo3: 0 decode CTCSS, 1 encode CTCSS, 2 decode DCS, 3 encode DCS.
  platform::ControlArray<platform::DropDownList> Combo3{QStringLiteral("Combo3")};
  // Combo4: 0 DTMF code memory, 1 2-Tone entry, 2 5-Tone call-list entry.
  platform::ControlArray<platform::DropDownList> Combo4{QStringLiteral("Combo4")};
  platform::DropDownList *Combo5 = nullptr;
  platform::CheckBox *Check1 = nullptr; // transmit inhibit
  // Check2: DCS inverted, 0 decode, 1 encode.
  platform::ControlArray<platform::CheckBox> Check2{QStringLiteral("Check2")};
  platform::CheckBox *Check3 = nullptr; // PTT-ID flag (hidden)
  // Check4: 0 reverse, 1 talk-around.
  platform::ControlArray<platform::CheckBox> Check4{QStringLiteral("Check4")};
  platform::CheckBox *Check5 = nullptr; // compander (hidden)
  platform::CheckBox *Check6 = nullptr; // scan
  platform::CheckBox *Check7 = nullptr; // PTT-ID decode (hidden)
  QGroupBox *Frame1 = nullptr;
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;

  // Loading: captions, lists, the working copy and its display.
  void Form_Load();
  void EditShowByLanguage();
  void InitEditList();
  void LoadEditData();
  void ShowEditData();
  void EnableEditInput();
  void DisableEditInput();
  void Form_Unload();

  // The rules that tie the controls together.
  void ReShowSquelchList();
  void Combo1_Click(int index, bool byUser);
  void Combo4_Click(int index, bool byUser);
  void Check4_Click(int index);

  // Input boxes and committing.
  void Text1_Change(int index);
  void Text1_KeyPress(int index, int &keyAscii);
  void Text3_LostFocus();
  void CommandOK_Click();
  void CommandCancel_Click();
  void ModifyUFreData(int slot);
  void AddNewUFreData(int slot);

private:
  void makeControls();
  void wireEvents();
  // Selects the item at a stored value, item 0 for a value the list lacks.
  static void selectIndexOrFirst(platform::DropDownList *list, int value);
  // Sets a tone list's twin lists from the record.
  void showToneType(int type, platform::DropDownList *ctcss, platform::DropDownList *dcs,
                    platform::CheckBox *inverted, int ctcssIndex, int dcsCode, int invert);
  // The tone-type click rule of the decode (5) or encode (10) list.
  void toneTypeClick(platform::DropDownList *type, platform::DropDownList *ctcss,
                     platform::DropDownList *dcs, platform::CheckBox *inverted);
  // Sets the inputs' enabled state; EnableEditInput and DisableEditInput.
  void setEditInputEnabled(bool enabled);
  // Fills a record's fields from the controls.
  void writeFields(ChannelRecord &record, bool append);

  // What the display left in the controls the commit compares with: the user
  // changed a field where they differ.
  std::array<QString, 6> shownName_;
  bool signallingPicked_ = false;
  bool bandwidthPicked_ = false;
  // The 2-Tone (1) and 5-Tone (2) entry lists the user chose in.
  std::array<bool, 3> entryPicked_{};
  // The stored signalling, which the channel keeps until the user chooses in
  // the signalling list, whether the list can show it or not.
  int keptSignal_ = 0;
};

} // namespace kt36
