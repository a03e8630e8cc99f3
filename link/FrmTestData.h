#pragma once

// "Test Data": the editor of the sixteen factory test bytes, shown in factory
// mode by the menu item mnuTestData and the tree node "N14". It edits a working
// copy of TestData as two hexadecimal digits per byte; OK stores the copy,
// Cancel drops it; Load and Save move the copy from and to `.ted` files
// without touching TestData, through the program's file dialogs
// (platform/filedialog.h) with the filter "label (*.ted)|*.ted".

#include "core/records.h"
#include "platform/dialogform.h"
#include "platform/qtcontrols.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include <optional>

namespace kt36 {

class FrmTestData : public platform::DialogForm {
  Q_OBJECT
public:
  explicit FrmTestData(QWidget *parent = nullptr);

  // Shows the dialog modally.
  static void showModal(QWidget *owner = nullptr);

  // One box per byte, by the byte's place; box 0 (the frequency) is kept but
  // not shown, the shown ones run from txtPower to the end.
  enum Text1Index : int {
    txtFreq = 0,
    txtPower = 1,
    txtFrequencyAdjust = 2,
    txtUhfHighPower = 3,
    txtUhfLowPower = 4,
    txtMicrophone = 5,
    txtOffset25K = 6,
    txtOffset12K5 = 7,
    txtDcs = 8,
    txtCtcss = 9,
    txtRssi = 10,
    txtUhfSql = 11,
    txtVhfHighPower = 12,
    txtVhfLowPower = 13,
    txtVhfSql = 14,
    txtMode = 15,
    txtFirstShown = txtPower,
  };
  // Each box's caption, at the box's index.
  enum Label1Index : int { lblFreq = 0, lblOffset25K = 6, lblCtcss = 9 };
  enum Command1Index : int { cmdLoad = 0, cmdSave = 1 };

  // Controls as the form names them.
  platform::ControlArray<platform::TextBox> Text1{QStringLiteral("Text1")};
  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  platform::ControlArray<QPushButton> Command1{QStringLiteral("Command1")};
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;
  QGroupBox *Frame1 = nullptr;

  // The form's working copy of the bytes.
  const TestDataType &workingCopy() const { return data_; }
  // The file filter of the current language.
  QString fileFilter() const { return filter_; }

  // Handlers, public so tests drive them.
  void Text1_KeyPress(int index, int &keyAscii);
  void Command1_Click(int index);
  void CommandOK_Click();
  void CommandCancel_Click();

private:
  void Form_Load();
  // Places labels, boxes and buttons for the texts of the current language
  // and sizes the dialog so that everything stands inside it.
  void arrange();
  void showBytes();
  // Reads every box as one hexadecimal byte into `out`; false (and `out`
  // untouched) when a box is empty or holds more than FF.
  bool readBoxes(TestDataType &out) const;
  void refuseBadBox();

  TestDataType data_{};
  QString filter_;
};

// The byte a box's text gives: one or more hexadecimal digits up to FF.
std::optional<byte> TestDataByteOfText(const QString &text);

// What a key typed into a box becomes: hexadecimal digits pass (a..f as
// A..F), Enter becomes a Tab step (-1), control codes and DEL pass, every other
// character and Ctrl+C/V/X are swallowed (0).
int FilterTestDataKey(int keyAscii);
inline constexpr int kTestDataKeyTab = -1;

// Said when OK or Save meets a box that is empty or holds more than FF.
inline constexpr char kBadBoxText[] = "Every box must hold one byte, 00 to FF.";

} // namespace kt36
