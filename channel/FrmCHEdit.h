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
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kt36 {

class FrmCHEdit : public platform::DialogForm {
  Q_OBJECT
public:
  explicit FrmCHEdit(QWidget *parent = nullptr);

  // Controls as the form names them; Text2 is the PTT-ID code (hidden),
  // Text3 the custom CTCSS tone.
  // Text1: the frequencies, the name's characters and two hidden spare boxes.
  enum Text1Index : int {
    txtRxFreq = 0,
    txtOffset = 1, // hidden
    txtName1 = 2,  // one box per character of the name, left to right
    txtName2 = 3,
    txtName3 = 4,
    txtName4 = 5,
    txtName5 = 6,
    txtName6 = 7,
    txtSpare1 = 8, // hidden
    txtSpare2 = 9, // hidden
    txtTxFreq = 10,
  };
  platform::ControlArray<platform::TextBox> Text1{QStringLiteral("Text1")};
  platform::TextBox *Text2 = nullptr;
  platform::TextBox *Text3 = nullptr;
  enum Label1Index : int {
    lblRxFreq = 0,
    lblShiftDir = 1, // hidden, labels Combo2
    lblName = 2,
    lblTxFreq = 3,
  };
  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  // Label2(i) labels Combo1(i); 3, 6, 8, 11, 12 and 14 stay hidden.
  enum Label2Index : int {
    lblStep = 0,
    lblSpacing = 1,
    lblPower = 2,
    lblSignalRelation = 3,
    lblSignalling = 4,
    lblDecodeToneType = 5,
    lblScrambler = 6,
    lblDtmfPttId = 7,
    lblFiveTonePttId = 8,
    lblSquelchMode = 9,
    lblEncodeToneType = 10,
    lblAllSquelchModes = 11,
    lblExtraDisplay = 12,
    lblBusyLock = 13,
    lblSpare = 14,
  };
  platform::ControlArray<QLabel> Label2{QStringLiteral("Label2")};
  QLabel *Label3 = nullptr;
  QLabel *Label4 = nullptr;
  // Combo1: the lists of the channel's fields; those marked hidden stay
  // hidden. The visible squelch list offers the modes the tone and the
  // signalling allow; the hidden master list holds every mode.
  enum Combo1Index : int {
    cboStep = 0,
    cboSpacing = 1,
    cboPower = 2,
    cboSignalRelation = 3, // hidden
    cboSignalling = 4,     // optional signalling
    cboDecodeToneType = 5,
    cboScrambler = 6, // hidden
    cboDtmfPttId = 7,
    cboFiveTonePttId = 8, // hidden
    cboSquelchMode = 9,
    cboEncodeToneType = 10,
    cboAllSquelchModes = 11, // hidden
    cboExtraDisplay = 12,    // additional display, hidden
    cboBusyLock = 13,
    cboSpare = 14, // hidden
  };
  platform::ControlArray<platform::DropDownList> Combo1{QStringLiteral("Combo1")};
  // Shift direction (hidden): none, "-", "+".
  platform::DropDownList *Combo2 = nullptr;
  enum Combo3Index : int {
    cboDecodeCtcss = 0,
    cboEncodeCtcss = 1,
    cboDecodeDcs = 2,
    cboEncodeDcs = 3,
  };
  platform::ControlArray<platform::DropDownList> Combo3{QStringLiteral("Combo3")};
  // Combo4: the entry of the signalling chosen; one shows at a time.
  enum Combo4Index : int {
    cboDtmfCode = 0, // DTMF code memory
    cboTwoToneEntry = 1,
    cboFiveToneEntry = 2, // 5-Tone call-list entry
  };
  platform::ControlArray<platform::DropDownList> Combo4{QStringLiteral("Combo4")};
  platform::DropDownList *Combo5 = nullptr;
  platform::CheckBox *Check1 = nullptr; // transmit inhibit
  // Check2: DCS inverted.
  enum Check2Index : int { chkDecodeInverted = 0, chkEncodeInverted = 1 };
  platform::ControlArray<platform::CheckBox> Check2{QStringLiteral("Check2")};
  platform::CheckBox *Check3 = nullptr; // PTT-ID flag (hidden)
  enum Check4Index : int { chkReverse = 0, chkTalkAround = 1 };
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
  void Combo1_Click(int index);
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
  // Selects the item at a stored value; a value the list lacks shows marked.
  static void showStored(platform::DropDownList *list, int value);
  // Sets a tone list's twin lists from the record.
  void showToneType(int type, platform::DropDownList *ctcss, platform::DropDownList *dcs,
                    platform::CheckBox *inverted, int ctcssIndex, int dcsCode, int invert);
  // The tone-type click rule of the decode or encode tone type list.
  void toneTypeClick(platform::DropDownList *type, platform::DropDownList *ctcss,
                     platform::DropDownList *dcs, platform::CheckBox *inverted);
  // Sets the inputs' enabled state; EnableEditInput and DisableEditInput.
  void setEditInputEnabled(bool enabled);
  // Fills a record's fields from the controls.
  void writeFields(ChannelRecord &record, bool append);
  // The lists that show a field by its position, and the check boxes, with
  // their fields.
  struct ListField {
    platform::DropDownList *list;
    int16 ChannelRecord::*field;
  };
  struct CheckField {
    platform::CheckBox *box;
    int16 ChannelRecord::*field;
  };
  std::vector<ListField> listFields() const;
  std::vector<CheckField> checkFields() const;
  // Marks every list that does not show its field's stored value (one outside
  // the list, or one a rule of the display put aside), once the display is
  // done.
  void markStoredValues(const ChannelRecord &r);
  // Gives the fields of a modified channel whose controls the user left alone
  // their stored values back.
  void keepUntouchedFields(ChannelRecord &record, const ChannelRecord &stored) const;

  // The stored squelch mode's text where the list marks it: the list's
  // rebuilds mark it again until the user or a rule chooses a mode.
  QString markedSquelchMode_;
};

} // namespace kt36
