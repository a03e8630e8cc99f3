#pragma once

// The emergency-alarm section over the alarm dialog's controls: the nine
// alarm settings, then the lone-worker frame with its switch and two times.
// It reads the control arrays the dialog names (Label1, Combo1, Label2,
// Combo2) and its controls Frame1 and Check1, so it serves the dialog FrmAlert
// loaded hidden:
//
//   void Prt_Alert(PrintFrame &frame) {
//     const auto form = loadHidden<FrmAlert>();
//     printAlertSection(frame, *form);
//   }

#include "print/dialogread.h"
#include "print/printframe.h"
#include "settings/FrmAlert.h"

namespace kt36 {

template <class Form> void printAlertSection(PrintFrame &frame, const Form &form) {
  frame.beginSection(captionOf(&form));
  // The emergency band shows nothing and is left out.
  for (const int n :
       {FrmAlert::cboAlarmMode, FrmAlert::cboIdCodeType, FrmAlert::cboIdCode,
        FrmAlert::cboAlarmTime, FrmAlert::cboTxTime, FrmAlert::cboRxTime,
        FrmAlert::cboChannelSelect, FrmAlert::cboEmergencyChannel, FrmAlert::cboAlarmPeriod})
    frame.printRowOnPage(
        {{10, captionOf(controlAt(form.Label1, n))}, {45, textOf(controlAt(form.Combo1, n))}});
  // The frame's caption stays with its first row.
  frame.keepOnPage(2);
  frame.printAt(10, captionOf(form.Frame1));
  frame.printRow({{15, captionOf(form.Check1)}, {50, onOffOf(form.Check1)}});
  for (const int n : {FrmAlert::cboPreAlertTime, FrmAlert::cboLoneWorkerTime})
    frame.printRowOnPage(
        {{15, captionOf(controlAt(form.Label2, n))}, {50, textOf(controlAt(form.Combo2, n))}});
  frame.endSection();
}

} // namespace kt36
