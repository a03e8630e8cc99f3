#pragma once

// "Embedded Message": the viewer of the radio's factory and dealer information
// (EmbeddedInfo). It only shows; nothing typed into its boxes is stored.
// Loading it (constructing) fills it, so printing can build it hidden and read
// its controls.

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kt36 {

class FrmEMG : public QDialog {
  Q_OBJECT
public:
  explicit FrmEMG(QWidget *parent = nullptr);

  // Shows the current EmbeddedInfo and the radio's model in the controls.
  void ShowByData();

  // Controls as the form names them. Combo1[0] radio model, Combo1[1] band
  // plan; Text1[0..11]: area code, serial number, production date, maintained
  // date, description, version, manufacture code, user code, dealer code,
  // stock date, sell date, seller. Label2 captions Text1[0]; Label1[0..13]
  // the rest; Frame1 holds the dealer fields.
  std::array<QComboBox *, 2> Combo1{};
  std::array<QLineEdit *, 12> Text1{};
  QLabel *Label2 = nullptr;
  std::array<QLabel *, 14> Label1{};
  QGroupBox *Frame1 = nullptr;
  QPushButton *CommandClose = nullptr;
  QPushButton *CommandHelp = nullptr; // has no action

private:
  void Form_Load();
  void SetEmbeddedCaptions();
  void CommandClose_Click();
};

// Shows FrmEMG modally over `owner` and returns when it has closed. This is
// what the information read and the main window call.
void ShowFrmEMG(QWidget *owner = nullptr);

} // namespace kt36
