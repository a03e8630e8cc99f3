#pragma once

// The dialogs that the 5-Tone dialog opens over itself, behind their seams
// (platform/dialogseam.h), so that the 5-Tone dialog and its tests do not
// depend on them. Both work on the 5-Tone part of the working copy
// (RadioSettingsEdit) while the 5-Tone dialog stays open beneath them.

#include "platform/dialogseam.h"

#include <QString>

#include <optional>

namespace kt36 {

// FrmSpecial, the special-call composer (Command1 to Command3 of the 5-Tone
// dialog). It stores the ANI separator and, for a call-list row, the entry's
// code in the working copy itself; what the 5-Tone dialog must show comes
// back as the result.
struct SpecialCallRequest {
  int mode = 0;    // SpecialEditMode: 0 a call-list row, 1 the PTT-ID begin
                   // code, 2 the PTT-ID end code
  int gridRow = 0; // the call-list grid's current row (entry row - 1)
  QString ownId;   // the 5-Tone dialog's own-ID box as it stands
};
struct SpecialCallResult {
  // Modes 1 and 2: the composed code for the PTT-ID box, in stored form.
  QString codeBoxText;
  // Mode 0: the call-list entry written (0 to 99) and the new texts of its
  // grid row's type and code cells.
  int entry = 0;
  QString typeCell;
  QString codeCell;
};
// Nothing when the composer was cancelled or closed.
using SpecialCallSeam =
    platform::DialogSeam<std::optional<SpecialCallResult>(QWidget *, const SpecialCallRequest &)>;
SpecialCallSeam &FrmSpecialSeam();

// Frm5ToneDefTS, the user-defined tone set (Command4 of the 5-Tone dialog):
// OK stores the sixteen tones into the working copy. True when closed with
// OK.
using UserToneSetSeam = platform::DialogSeam<bool(QWidget *)>;
UserToneSetSeam &Frm5ToneDefTSSeam();

// The two dialogs opened on their own over the data (tools/dialogrun), as
// over a 5-Tone dialog opened and closed with OK around them: the working
// copy is taken from the data, the dialog opens through its seam (the
// composer for a call-list entry, which the user picks, with the data's own
// ID) and its OK commits the working copy.
void openFrmSpecialOverData(QWidget *owner);
void openFrm5ToneDefTSOverData(QWidget *owner);

} // namespace kt36
