// Switching the view from the channel grid to the FM grid with the
// navigation tree while a channel-grid editor is open.

#include "tests/mainwin/gridedit_fixture.h"

#include "platform/qtcontrols.h"

#include <QTest>

namespace kt36::mainwin::testing {
namespace {

constexpr int kUhfSlot = 2; // channel "1" of the built-in data

class ViewSwitchTest : public GridEditTest {
protected:
  void open(int col) {
    channels().setCurrentCell(kUhfSlot, col);
    w->MSFlexGrid1_DblClick(frmMain::kChannelGrid);
  }
};

TEST_F(ViewSwitchTest, ShowingTheFmGridStoresAndClosesTheOpenChannelEditor) {
  // A typed name is stored, not left floating over the FM grid.
  open(3);
  ASSERT_FALSE(w->TextName->isHidden());
  QTest::keyClicks(w->TextName, QStringLiteral("SHOP"));
  w->tvTreeView_NodeClick(QStringLiteral("N3"));
  EXPECT_TRUE(w->TextName->isHidden());
  EXPECT_EQ(channelOf(kUhfSlot).Name.asciiText(), QStringLiteral("SHOP"));
  EXPECT_EQ(channels().TextMatrix(kUhfSlot, 3), QStringLiteral("SHOP"));
  EXPECT_FALSE(fm().isHidden());

  // An open list closes too; nothing over the FM grid can change a channel.
  w->tvTreeView_NodeClick(QStringLiteral("N1"));
  open(10);
  ASSERT_FALSE(w->ComboOptSig->isHidden());
  w->tvTreeView_NodeClick(QStringLiteral("N3"));
  EXPECT_TRUE(w->ComboOptSig->isHidden());
  EXPECT_EQ(channelOf(kUhfSlot).OptSignal, 0);

  // Clicking the channel grid's own node leaves an open editor where it is.
  w->tvTreeView_NodeClick(QStringLiteral("N1"));
  open(3);
  w->tvTreeView_NodeClick(QStringLiteral("N1"));
  EXPECT_FALSE(w->TextName->isHidden());
}

} // namespace
} // namespace kt36::mainwin::testing
