#pragma once

// The navigation tree's content and the meaning of its keys, free of widgets.

#include <QString>

#include <vector>

namespace kt36::mainwin {

struct TreeNodeInfo {
  QString key;
  int textId = 0;    // a language text id, or 0 when `fixedText` is the text
  QString fixedText; // "CH", "Radio"
};

// The children below the root "N0", in order. The DTMF node needs the DTMF
// feature flag, the test-data node the factory test mode.
std::vector<TreeNodeInfo> treeChildren(bool dtmfFeature, bool factoryTestMode);

enum class TreeAction {
  None,            // the root, or an unknown key
  ShowChannelGrid, // "N1"
  ShowGrid1,       // "N2", never in the tree
  ShowFmGrid,      // "N3"
  OpenOption,      // "N4"
  OpenDtmf,        // "N5"
  Open2Tone,       // "N6", never in the tree
  Open5Tone,       // "N7", never in the tree
  OpenCommBook,    // "N8"
  ReadRadioInfo,   // "N9"
  OpenScan,        // "N10", never in the tree
  OpenAlert,       // "N11"
  OpenTestData,    // "N14"
};

// Keys compare exactly, case included.
TreeAction treeActionForKey(const QString &key);

} // namespace kt36::mainwin
