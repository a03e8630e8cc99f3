/*
 * Keeps one table of functions that open dialogs, indexed by DialogId, so a caller needs only the
 * id and an owner widget. An opener has to be set before openDialog can run it; without one,
 * openDialog returns false.
 */
#include "mainwin/dialoglauncher.h"

#include <array>

namespace kt36::mainwin {

namespace {

// Built on the first call, so openers can be set even during static initialisation; entries start
// empty.
std::array<DialogOpener, kDialogIdCount> &openers() {
  static std::array<DialogOpener, kDialogIdCount> table;
  return table;
}

int indexOf(DialogId id) {
  return static_cast<int>(id);
}

} // namespace

QString dialogName(DialogId id) {
  // Looked up by the enum's value, so the order here must follow DialogId.
  static const std::array<const char *, kDialogIdCount> kNames = {
      "FrmModel",   "FrmLanguage",   "frmAbout",     "FrmCHEdit",   "FrmCHBatch",   "FrmOption",
      "FrmDTMF",    "Frm2Tone",      "FrmScan",      "FrmAlert",    "FrmCommuBook", "Frm5Tone",
      "FrmSpecial", "Frm5ToneDefTS", "FrmComSet",    "FrmPassWord", "FrmTestData",  "FrmPrintList",
      "RadioRead",  "RadioWrite",    "RadioInfoRead"};
  const int i = indexOf(id);
  return i >= 0 && i < kDialogIdCount ? QString::fromLatin1(kNames[i]) : QString();
}

void setDialogOpener(DialogId id, DialogOpener opener) {
  const int i = indexOf(id);
  if (i >= 0 && i < kDialogIdCount)
    openers()[i] = std::move(opener);
}

bool hasDialogOpener(DialogId id) {
  const int i = indexOf(id);
  return i >= 0 && i < kDialogIdCount && static_cast<bool>(openers()[i]);
}

bool openDialog(DialogId id, QWidget *owner) {
  if (!hasDialogOpener(id))
    return false;
  // A copy: the opener may replace itself while its dialog is open.
  const DialogOpener opener = openers()[indexOf(id)];
  opener(owner);
  // True means that an opener ran, not how its dialog ended.
  return true;
}

void clearDialogOpeners() {
  for (auto &opener : openers())
    opener = nullptr;
}

} // namespace kt36::mainwin
