/*
 * Runs the dialog in which the user ticks what to print and starts the print run. The constructor
 * builds the controls from a table, connects the buttons, makes itself the parent for the print
 * dialog and then fills in the captions. OK refuses an empty choice; otherwise it copies the ticks
 * into the shared print run and starts printing, which reads the choice from there. The dialog
 * closes with true once printing reports success, and with false on cancel.
 */
#include "print/FrmPrintList.h"

#include "core/langtext.h"
#include "platform/msgbox.h"
#include "print/printdriver.h"
#include "print/printtext.h"

namespace kt36 {

namespace {

// The dialog's own caption, the same in both languages.
const QString kCaption = QStringLiteral("打印列表");

constexpr int kTextAlarm = 2600;

// One check box's place: index is its slot in Check1, not its row on screen. The hidden boxes
// start at 3720 and 4080, below the form's height of 3645.
struct ItemPlace {
  int index, top, width;
};
// Item by item, top to bottom; 1 and 2 sit below the others and are hidden.
constexpr ItemPlace kItems[] = {{FrmPrintList::chkChannels, 480, 3975},
                                {FrmPrintList::chkOptions, 840, 1935},
                                {FrmPrintList::chkDtmf, 1200, 1935},
                                {FrmPrintList::chkTwoTone, 1560, 1935},
                                {FrmPrintList::chkFiveTone, 1920, 1935},
                                {FrmPrintList::chkCommBook, 2280, 1935},
                                {FrmPrintList::chkEmbeddedMessage, 2640, 1935},
                                {FrmPrintList::chkEmergencyAlarm, 3000, 3255},
                                {FrmPrintList::chkVhfChannels, 3720, 1935},
                                {FrmPrintList::chkRadioChannels, 4080, 1935}};
constexpr int kItemLeft = 480;
constexpr int kItemHeight = 225;

// The dialog chooses the printer through the print dialog unless a tool or
// test put another chooser in.
DialogPrinterChooser *printDialogs() {
  // Null when another kind of chooser is in force, so callers must test the result.
  return dynamic_cast<DialogPrinterChooser *>(&printerChooser());
}

} // namespace

// Finds the buttons by object name, so it serves any form that uses these two names; a button that
// is missing is skipped.
void SetPrintOkCancelCaption(QWidget &form) {
  const PrintTextTables &t = printTexts();
  if (auto *ok = form.findChild<QAbstractButton *>(QStringLiteral("Command1")))
    ok->setText(printText(t.PrintTextOK));
  if (auto *cancel = form.findChild<QAbstractButton *>(QStringLiteral("Command2")))
    cancel->setText(printText(t.PrintTextCancel));
}

FrmPrintList::FrmPrintList(QWidget *parent) : DialogForm(parent, 6735, 3645) {
  for (const ItemPlace &item : kItems)
    add(Check1, item.index, this, kItemLeft, item.top, item.width, kItemHeight);
  CommandSelAll = add<QPushButton>(QStringLiteral("CommandSelAll"), this, 4800, 960, 1575, 345);
  CommandClrAll = add<QPushButton>(QStringLiteral("CommandClrAll"), this, 4800, 1320, 1575, 345);
  CommandSet = add<QPushButton>(QStringLiteral("CommandSet"), this, 4800, 1680, 1575, 345);
  Command1 = add<QPushButton>(QStringLiteral("Command1"), this, 4080, 2640, 1095, 375);
  Command2 = add<QPushButton>(QStringLiteral("Command2"), this, 5400, 2640, 975, 375);
  Check1[chkVhfChannels]->hide();
  Check1[chkRadioChannels]->hide();

  setCancelButton(Command2);
  // Follows the order on screen and leaves out the two hidden boxes.
  setTabOrder({Check1[chkChannels], Check1[chkOptions], Check1[chkDtmf], Check1[chkTwoTone],
               Check1[chkFiveTone], Check1[chkCommBook], Check1[chkEmbeddedMessage],
               Check1[chkEmergencyAlarm], CommandSelAll, CommandClrAll, CommandSet, Command1,
               Command2});
  connect(CommandSelAll, &QPushButton::clicked, this, [this] { CommandSelAll_Click(); });
  connect(CommandClrAll, &QPushButton::clicked, this, [this] { CommandClrAll_Click(); });
  connect(CommandSet, &QPushButton::clicked, this, [this] { CommandSet_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  setWindowTitle(kCaption);
  if (DialogPrinterChooser *dialogs = printDialogs())
    dialogs->setParent(this);
  // Must come after the controls are made, since setting the captions goes through their pointers.
  Form_Load();
}

// Takes the dialog back out of the chooser, which would otherwise keep a parent that no longer
// exists.
FrmPrintList::~FrmPrintList() {
  if (DialogPrinterChooser *dialogs = printDialogs())
    dialogs->setParent(nullptr);
}

void FrmPrintList::Form_Load() {
  SetPrintListCaptions();
}

void FrmPrintList::SetPrintListCaptions() {
  const PrintTextTables &t = printTexts();
  CommandSelAll->setText(printText(t.PrintTextSelectAll));
  CommandClrAll->setText(printText(t.PrintTextClearAll));
  CommandSet->setText(printText(t.PrintTextSet));
  // Ordered by Check1 index, not by screen row: the hidden boxes' texts stand at 1 and 2, and
  // Option comes at 3. A new entry must keep this order.
  const PrintLangTexts *items[] = {
      &t.PrintTextChannel, &t.PrintTextVHFChannel, &t.PrintTextRadioChannel,
      &t.PrintTextOption,  &t.PrintTextDTMF,       &t.PrintText2Tone,
      &t.PrintText5Tone,   &t.PrintTextCommBook,   &t.PrintTextEmbedded};
  for (int i = 0; i <= chkEmbeddedMessage; ++i)
    Check1[i]->setText(printText(*items[i]));
  Check1[chkEmergencyAlarm]->setText(GetLangText(kTextAlarm));
  // Runs after every caption is set, because the width needed depends on the text.
  for (int i = 0; i < kPrintItemCount; ++i)
    platform::widenToCaption(Check1[i]);
  SetPrintOkCancelCaption(*this);
}

// Goes by index, so the hidden boxes change along with the visible ones.
void FrmPrintList::setAll(int value) {
  for (int i = 0; i < kPrintItemCount; ++i)
    Check1[i]->setValue(value);
}

void FrmPrintList::CommandSelAll_Click() {
  setAll(1);
}

void FrmPrintList::CommandClrAll_Click() {
  setAll(0);
}

void FrmPrintList::CommandSet_Click() {
  // Stays set however the setup ends, and is handed to the print run on OK.
  setupUsed_ = true;
  printerChooser().showSetup();
}

void FrmPrintList::SavePrintChoice() {
  for (int i = 0; i < kPrintItemCount; ++i)
    printRun().PrintItem[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(Check1[i]->Value());
}

void FrmPrintList::Command1_Click() {
  // ORs the values together, so the result is 0 only when no box is ticked: 0|0|1 gives 1.
  int chosen = 0;
  for (int i = 0; i < kPrintItemCount; ++i)
    chosen |= Check1[i]->Value();
  if (chosen == 0) {
    platform::showMessage(printText(printTexts().PrintTextSelectItems), platform::MsgButtons::Ok,
                          platform::MsgIcon::Exclamation);
    return;
  }
  // The ticks must be stored first, as the call below is given only the setup flag. If it returns
  // false, the dialog stays open with its ticks, ready for another try.
  SavePrintChoice();
  if (PrintSelectedItems(setupUsed_))
    unload(true);
}

void FrmPrintList::Command2_Click() {
  unload(false);
}

} // namespace kt36
