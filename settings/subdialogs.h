#pragma once

// The dialogs that a settings dialog opens for a result, behind their seams
// (platform/dialogseam.h), so that the opening dialog and its tests do not
// depend on the opened one.

#include "platform/dialogseam.h"

#include <QString>

#include <optional>

namespace kt36 {

// FrmDTMFSpecial, opened by the DTMF dialog's Special button: composes a code
// from a peer ID the user types, the DTMF dialog's separator and its own ID.
struct DtmfSpecialCall {
  QString separator; // the DTMF dialog's separator as shown ("A" .. "#")
  QString ownId;     // the DTMF dialog's own-ID box as it stands
};
// The composed code in shown form, for the code box that last had the focus;
// nothing when the user cancelled.
using DtmfSpecialSeam =
    platform::DialogSeam<std::optional<QString>(QWidget *, const DtmfSpecialCall &)>;
DtmfSpecialSeam &FrmDTMFSpecialSeam();

} // namespace kt36
