#pragma once

// Storing a frequency typed into the FM grid into its preset, free of widgets.
// Grid row r (1..101) edits FmChannels entry r - 1; row 101 is the FM VFO.

#include <QString>

namespace kt36::mainwin {

inline const QString kVfoNotNullText = QStringLiteral("VFO can't be null!");

enum class FmCommit {
  Unchanged,         // the text is what the entry shows already: nothing stored
  Stored,            // the entry holds the (validated) frequency
  Cleared,           // the preset is no longer in use
  RefusedVfo,        // the FM VFO cannot be emptied ("VFO can't be null!")
  RefusedLastPreset, // the last preset in use keeps its frequency
};

struct FmCommitResult {
  FmCommit outcome = FmCommit::Unchanged;
  // The text the row's frequency cell shows now (for Stored and Cleared).
  QString cellText;
};

// Stores the editor's text into the entry of grid row `row`. An out-of-band
// or non-numeric text is moved into the FM band with the warning FrequencyCorrected. After a
// store or a clear the current FM channel is kept on an entry in use.
FmCommitResult CommitFmText(int row, const QString &editorText);

// Moves FmCurrentIndex onto the first preset in use (or 0) when it names an
// entry not in use or lies outside 0..100.
void KeepFmCurrentIndexInUse();

} // namespace kt36::mainwin
