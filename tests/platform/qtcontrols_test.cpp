/*
 * Exercises the Qt controls that behave like their Windows counterparts: key codes, the drop-down
 * list, the filtered text box, focus moves, the keyed tree, and the tool and status bars. Controls
 * are placed in shown windows where focus, popups or mouse positions matter, and are driven by
 * simulated keys, mouse events, drops and input method events. Signals are written into logs whose
 * exact order and content are compared, so an extra, missing or misplaced signal fails. The
 * clipboard, the code page and the Qt translations are shared by the whole process, so a test that
 * relies on one sets it first.
 */
#include "platform/codepage.h"
#include "platform/controlbase.h"
#include "platform/dropdownlist.h"
#include "platform/keyedstatusbar.h"
#include "platform/keyedtoolbar.h"
#include "platform/keyedtree.h"
#include "platform/qttranslations.h"
#include "platform/textbox.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTime>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives UTF-8, so that texts can be joined into the string logs the tests compare.
std::string str(const QString &text) {
  return text.toStdString();
}

// A shown window to put one control in.
struct Window {
  Window() {
    widget = std::make_unique<QWidget>();
    layout = new QVBoxLayout(widget.get());
  }
  void show() {
    widget->resize(300, 200);
    widget->show();
    // Keys, focus and item positions depend on a window that is really up, so the wait comes
    // before a test sends anything.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
  }
  // Owns the layout and each control created with it as parent, which is why the tests hold those
  // by plain pointers.
  std::unique_ptr<QWidget> widget;
  QVBoxLayout *layout;
};

} // namespace

// ---- Units and keys ------------------------------------------------------------

TEST(ControlKeys, KeyEventsGiveWindowsCodesShiftStateAndCharacters) {
  // Shift counts 1, Ctrl 2 and Alt 4, so Ctrl with Shift gives 3 and Ctrl with Alt gives 6; the
  // keypad flag adds nothing. With Ctrl a letter gives its place in the alphabet, C being 3 and X
  // 24, even when the event carries no text. Adding Alt turns that off. Delete brings a text of
  // its own but must give no character, and an unknown key still passes on the character it typed.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    int code, shift, ascii;
  } cases[] = {
      {Qt::Key_C, Qt::ControlModifier, QString(), 67, 2, 3},
      {Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), 86, 2, 22},
      {Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, QString(), 88, 3, 24},
      {Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, QString(), 86, 6, 0},
      {Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), 65, 1, 65},
      {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 13, 0, 13},
      {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), 13, 0, 13},
      {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), 8, 0, 8},
      {Qt::Key_Left, Qt::NoModifier, QString(), 37, 0, 0},
      {Qt::Key_Down, Qt::AltModifier, QString(), 40, 4, 0},
      {Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), 46, 0, 0},
      {Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"), 101, 0, 53},
      {Qt::Key_Period, Qt::NoModifier, QStringLiteral("."), 190, 0, 46},
      {Qt::Key_F1, Qt::NoModifier, QString(), 112, 0, 0},
      {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("中"), 0, 0, 0x4E2D},
  };
  for (const auto &c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    EXPECT_EQ(windowsKeyCode(&event), c.code) << c.key;
    EXPECT_EQ(shiftState(event.modifiers()), c.shift) << c.key;
    EXPECT_EQ(keyAscii(&event), c.ascii) << c.key;
  }
  // A pixel is 15 twips: 1400 makes 93.3 and comes out as 93, and negative lengths keep their
  // sign.
  EXPECT_EQ(twipsToPixels(600), 40);
  EXPECT_EQ(twipsToPixels(1400), 93);
  EXPECT_EQ(twipsToPixels(-30), -2);
  EXPECT_EQ(pixelsToTwips(40), 600);
}

// ---- DropDownList ----------------------------------------------------------------

class DropDownListTest : public ::testing::Test {
protected:
  // The log is connected to the list's own click signal, whose argument tells a user's choice from
  // one made by the program.
  void SetUp() override {
    list = new DropDownList(window.widget.get());
    window.layout->addWidget(list);
    window.show();
    QObject::connect(list, &DropDownList::click, [this](bool byUser) {
      clicks.push_back(byUser ? "user " + str(list->Text()) : "code " + str(list->Text()));
    });
  }
  // Adds one item at a time on purpose, as AddItems takes another path and has its own test.
  void fill(const QStringList &items) {
    for (const QString &item : items)
      list->AddItem(item);
  }
  Window window;
  DropDownList *list = nullptr;
  // Entries read "user" or "code" followed by the text that was selected when the signal came.
  std::vector<std::string> clicks;
};

// With one item present, setting index 2 creates items 1 and 2, and the next call then fills in
// item 1. A negative index is ignored, so three items remain.
TEST_F(DropDownListTest, ItemsAreSetByIndexAndAppendPastTheEnd) {
  list->setList(0, QStringLiteral("a"));
  list->setList(2, QStringLiteral("c")); // fills the gap
  list->setList(1, QStringLiteral("b"));
  list->setList(-1, QStringLiteral("x"));
  EXPECT_EQ(list->ListCount(), 3);
  EXPECT_EQ(str(list->List(0) + list->List(1) + list->List(2)), "abc");
  EXPECT_EQ(list->List(3), QString());
  // Values belong to the items and not to positions; an item that was given none reads 0.
  list->setItemValue(1, 4031);
  EXPECT_EQ(list->itemValue(1), 4031);
  EXPECT_EQ(list->itemValue(0), 0);
  list->RemoveItem(0);
  EXPECT_EQ(list->List(0), QStringLiteral("b"));
  EXPECT_EQ(list->itemValue(0), 4031) << "a value moves with its item";
  EXPECT_EQ(list->itemValue(1), 0);
  EXPECT_TRUE(clicks.empty()); // filling selects nothing by itself
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(list->Text(), QString());
}

TEST_F(DropDownListTest, AFilledListCanStayWithoutSelection) {
  // Filled from empty, one item at a time or by setList, nothing is chosen.
  fill({"M1", "M2", "M3"});
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(list->Text(), QString());
  // Choosing item 1 makes M2 the current text. Taking M1 out moves the index to 0 while the text
  // stays.
  list->setListIndex(1);
  // Removing an item before the chosen one keeps the choice.
  list->RemoveItem(0);
  EXPECT_EQ(list->ListIndex(), 0);
  EXPECT_EQ(list->Text(), QStringLiteral("M2"));
  // Removing the chosen one leaves none; Qt would pick a neighbour.
  list->RemoveItem(0);
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(list->ListCount(), 1);
  // Emptied and filled again: still none, and no click on the way.
  list->setListIndex(0);
  // Emptied here because the selection just made has logged a click, and the check below is about
  // clearing and filling alone.
  clicks.clear();
  list->Clear();
  list->setList(0, QStringLiteral("000"));
  list->AddItem(QStringLiteral("001"));
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_TRUE(clicks.empty());
  // Unselected, the box shows nothing.
  EXPECT_EQ(list->currentText(), QString());
}

TEST_F(DropDownListTest, ItemsAddedAtOnceStandAsItemsAddedByTheListBox) {
  // The same texts into this list at once and into a second through the list
  // box's own addItems, first empty, then with a choice made.
  auto *other = new DropDownList(window.widget.get());
  window.layout->addWidget(other);
  // The changes of the current index are counted on both lists, so adding in bulk must raise Qt's
  // own signal exactly as often as the base class does.
  int changes = 0, otherChanges = 0;
  QObject::connect(list, &QComboBox::currentIndexChanged, [&] { ++changes; });
  QObject::connect(other, &QComboBox::currentIndexChanged, [&] { ++otherChanges; });
  const QStringList first{QStringLiteral("D000N"), QStringLiteral("D023N")};
  const QStringList more{QStringLiteral("D000I"), QStringLiteral("D023I")};
  list->AddItems(first);
  // The qualified call reaches the base class's own version, which serves as the reference.
  other->QComboBox::addItems(first);
  list->setListIndex(1);
  other->setListIndex(1);
  list->AddItems(more);
  other->QComboBox::addItems(more);
  // An empty batch must neither add an item nor disturb the choice; the count of 4 below covers
  // it.
  list->AddItems({});
  for (DropDownList *l : {list, other}) {
    SCOPED_TRACE(l == list ? "at once" : "list box");
    ASSERT_EQ(l->ListCount(), 4);
    EXPECT_EQ(str(l->List(0) + l->List(3)), "D000ND023I");
    EXPECT_EQ(l->ListIndex(), 1);
    EXPECT_EQ(l->currentText(), QStringLiteral("D023N"));
  }
  EXPECT_EQ(changes, otherChanges);
  // The first entry is the selection made by setListIndex, so filling the empty list before it
  // raised no click.
  EXPECT_EQ(clicks.front(), "code D023N");
  // The open list shows them all.
  list->showPopup();
  // The view has its own path to the items, so it is asked separately from ListCount.
  EXPECT_EQ(list->view()->model()->rowCount(), 4);
  list->hidePopup();
}

TEST_F(DropDownListTest, ProgramSelectionsClickEveryTimeAndSayWhoSelected) {
  fill({"25KHz", "12.5KHz"});
  list->setListIndex(1);
  list->setListIndex(1); // the same index clicks again
  list->setListIndex(5); // past the end: ignored
  // Choosing by text counts as a selection by the program and clicks like setListIndex, provided
  // the text is found exactly as written.
  EXPECT_TRUE(list->setText(QStringLiteral("25KHz")));
  EXPECT_FALSE(list->setText(QStringLiteral("25khz"))); // exact only
  list->setListIndex(-1);                               // no selection: no click
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(list->Text(), QString());
  EXPECT_EQ(clicks, (std::vector<std::string>{"code 12.5KHz", "code 12.5KHz", "code 25KHz"}));

  list->setListIndex(0);
  clicks.clear();
  list->setFocus();
  // With the list closed an arrow key selects at once, and the click says it came from the user.
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(clicks, (std::vector<std::string>{"user 12.5KHz"}));
  EXPECT_FALSE(list->isDroppedDown());
}

TEST_F(DropDownListTest, KeysReachTheListClosedAndOpen) {
  fill({"none", "CTCSS", "DCS"});
  list->setListIndex(0);
  std::vector<std::string> keys;
  // The code is passed by reference so that a handler may change it. This one leaves it alone but
  // opens the list for the arrow keys, 37 to 40, before the key takes effect.
  QObject::connect(list, &DropDownList::keyDown, [&](int &code, int) {
    keys.push_back("down " + std::to_string(code));
    if (code >= 37 && code <= 40 && !list->isDroppedDown()) {
      list->setDroppedDown(true); // as the tone lists do: open before stepping
    }
  });
  QObject::connect(list, &DropDownList::keyPress, [&](int &ascii) {
    keys.push_back("press " + std::to_string(ascii));
    if (ascii == 13)
      ascii = 0; // the form takes Enter itself
  });
  QObject::connect(list, &DropDownList::click,
                   [&](bool) { keys.push_back("click " + str(list->Text())); });
  list->setFocus();
  clicks.clear();
  QTest::keyClick(list, Qt::Key_Down);
  // The handler opened the list during the key press, and the same key must then step in the open
  // list and not in the closed box.
  ASSERT_TRUE(list->isDroppedDown());
  // The key that opened the list and the next one move its cursor only.
  QTest::keyClick(list->view(), Qt::Key_Down);
  // The cursor has gone from item 0 over 1 to 2 by now, while the selected index has not moved and
  // no click was raised.
  EXPECT_EQ(list->ListIndex(), 0);
  EXPECT_TRUE(clicks.empty());
  QTest::keyClick(list->view(), Qt::Key_Return);
  // Setting the character to 0 in keyPress takes Enter from the form, but the list has already
  // acted on it.
  EXPECT_FALSE(list->isDroppedDown()); // a swallowed Enter still closes it
  EXPECT_EQ(list->ListIndex(), 2);
  // Enter chooses the cursor's item first; its key events find the choice.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"down 40", "down 40", "click DCS", "down 13", "press 13"}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"user DCS"}));
}

TEST_F(DropDownListTest, InTheOpenListOnlyTheCommittedItemIsChosen) {
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = {};
  };
  // F4 and Alt+Down both open the list without moving its cursor; F4 closes it as well.
  const Key f4{Qt::Key_F4}, altDown{Qt::Key_Down, Qt::AltModifier}, up{Qt::Key_Up},
      down{Qt::Key_Down}, end{Qt::Key_End}, escape{Qt::Key_Escape}, enter{Qt::Key_Return},
      letterN{Qt::Key_N};
  // Start and chosen are item indexes. From 2, two steps up and Enter end on 0 and log "user
  // none". The letter N moves the cursor to none, yet Escape leaves DCS chosen. Enter on the item
  // already shown still clicks, although the index does not change.
  const struct {
    const char *what;
    int start;
    std::vector<Key> keys;
    int chosen;
    std::vector<std::string> clicks;
  } cases[] = {
      {"a step, then Escape", 2, {f4, up, escape}, 2, {}},
      {"steps to the end and back, then Escape", 0, {f4, end, up, escape}, 0, {}},
      {"a typed letter moves the cursor only", 2, {f4, letterN, escape}, 2, {}},
      {"F4 closes without a choice", 0, {f4, down, f4}, 0, {}},
      {"Alt+Down opens, Enter commits once", 0, {altDown, down, down, enter}, 2, {"user DCS"}},
      {"two steps, Enter", 2, {f4, up, up, enter}, 0, {"user none"}},
      {"Enter on the shown item picks it again", 1, {f4, enter}, 1, {"user CTCSS"}},
  };
  fill({"none", "CTCSS", "DCS"});
  list->setFocus();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // This selection logs a click of its own, so the log is emptied after it and before the keys.
    list->setListIndex(c.start);
    clicks.clear();
    for (const Key &k : c.keys)
      testsupport::pressListKey(list, k.key, k.modifiers);
    EXPECT_FALSE(list->isDroppedDown());
    EXPECT_EQ(list->ListIndex(), c.chosen);
    EXPECT_EQ(clicks, c.clicks);
  }

  // The mouse passing over the items chooses nothing; a click on one does.
  list->setListIndex(0);
  clicks.clear();
  list->setDroppedDown(true);
  QAbstractItemView *view = list->view();
  // Item rectangles are given in the coordinates of the viewport, which is why the mouse events go
  // there and not to the view.
  const auto centre = [&](int row) {
    return view->visualRect(view->model()->index(row, 0)).center();
  };
  for (int row : {1, 2})
    QTest::mouseMove(view->viewport(), centre(row));
  testsupport::pressListKey(list, Qt::Key_Escape);
  EXPECT_EQ(list->ListIndex(), 0);
  list->setDroppedDown(true);
  // The pointer rests on item 2 before item 1 is clicked, so a choice taken from the hovered item
  // would show.
  QTest::mouseMove(view->viewport(), centre(2));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre(1));
  EXPECT_EQ(list->ListIndex(), 1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"user CTCSS"}));
}

TEST_F(DropDownListTest, AMouseChoiceClicksWithTheListClosed) {
  fill({"none", "CTCSS", "DCS"});
  list->setListIndex(0);
  clicks.clear();
  // Starts as true, so the test also fails if no click arrives at all.
  bool droppedAtClick = true;
  // Records the state inside the handler, since after the mouse click returns the list would be
  // closed in either case.
  QObject::connect(list, &DropDownList::click,
                   [&](bool) { droppedAtClick = list->isDroppedDown(); });
  list->setDroppedDown(true);
  ASSERT_TRUE(list->isDroppedDown());
  QAbstractItemView *view = list->view();
  const QRect item = view->visualRect(view->model()->index(1, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
  EXPECT_EQ(clicks, (std::vector<std::string>{"user CTCSS"}));
  EXPECT_FALSE(droppedAtClick);
}

// A list part is made when the list first opens. Whenever a form's font
// changes (before the list was opened or measured, or after), the open list
// and the box's size hint come out as a plain combo box's do.
TEST(DropDownListFont, TheOpenListAndTheSizeHintFollowTheFormsFont) {
  // Larger than a usual default, so a font that did not follow shows in both the hint and the
  // point size.
  const QFont large(QStringLiteral("DejaVu Sans"), 20);
  const struct {
    const char *what;
    bool measureFirst;
    bool openFirst;
  } cases[] = {
      {"font set before anything", false, false},
      {"size measured, then the font set", true, false},
      {"list opened, then the font set", false, true},
  };
  // Each case needs a new form, because a list part once made or a size once measured cannot be
  // undone.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    QWidget form;
    auto *list = new DropDownList(&form);
    auto *plain = new QComboBox(&form);
    // The same call fills both boxes, so their size hints can differ through the font handling but
    // not through the items.
    for (QComboBox *box : {static_cast<QComboBox *>(list), plain})
      box->addItems({QStringLiteral("none"), QStringLiteral("CTCSS")});
    form.show();
    if (c.measureFirst) {
      // Called for its effect and not its result: QComboBox keeps the hint it has worked out, and
      // a stale one must not outlive the font change.
      list->sizeHint();
      plain->sizeHint();
    }
    if (c.openFirst) {
      // Opening once makes the list part while the old font still holds.
      list->setDroppedDown(true);
      list->setDroppedDown(false);
    }
    form.setFont(large);
    EXPECT_EQ(list->sizeHint(), plain->sizeHint());
    list->setDroppedDown(true);
    ASSERT_TRUE(list->isDroppedDown());
    EXPECT_EQ(list->view()->font(), list->font());
    // The comparison above would also hold if neither font had changed, so the size is checked
    // too.
    EXPECT_EQ(list->view()->font().pointSize(), 20);
    list->setDroppedDown(false);
  }
}

// ---- TextBox ------------------------------------------------------------------------

// Drops are delivered by the drag machinery; a test hands them over itself.
struct DroppableBox : TextBox {
  using TextBox::TextBox;
  void drop(QDropEvent *event) { dropEvent(event); }
};

class TextBoxTest : public ::testing::Test {
protected:
  // The limit in bytes depends on the process-wide code page, so it is set before the box is used.
  // Focus is needed for the typed keys to arrive.
  void SetUp() override {
    setSystemCodePage(CodePage::Windows1252);
    box = new DroppableBox(window.widget.get());
    window.layout->addWidget(box);
    window.show();
    box->setFocus();
  }
  // A test may leave the code page at Gbk, which would change the byte counts of tests that
  // follow.
  void TearDown() override { setSystemCodePage(CodePage::Windows1252); }
  static bool frequencyChar(QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }
  // Text dropped on the box, and text an input method commits to it.
  void dropText(const QString &text) {
    QMimeData mime;
    mime.setText(text);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    box->drop(&drop);
  }
  void composeText(const QString &text) {
    // A commit string is how an input method delivers finished text; it arrives without key
    // presses, so a filter on keys alone would miss it.
    QInputMethodEvent compose;
    compose.setCommitString(text);
    QApplication::sendEvent(box, &compose);
  }
  Window window;
  DroppableBox *box = nullptr;
};

// The filter has to sit where all the ways in come together. Typing 14a5,-.5 leaves 145.5, and the
// other ways must obey the same rule.
TEST_F(TextBoxTest, TypedPastedDroppedAndComposedTextPassTheSameFilter) {
  box->setCharFilter(frequencyChar);
  box->setMaxBytes(9);
  QTest::keyClicks(box, QStringLiteral("14a5,-.5"));
  EXPECT_EQ(box->text(), QStringLiteral("145.5"));

  // Filtering leaves 01234567. Five of the nine bytes are taken, so the first four digits go in.
  QApplication::clipboard()->setText(QStringLiteral("0x12\n34567"));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->text(), QStringLiteral("145.50123")); // filtered, then cut to 9

  box->clear();
  QMimeData mime;
  mime.setText(QStringLiteral("MHz 430.1"));
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  box->drop(&drop);
  EXPECT_EQ(box->text(), QStringLiteral("430.1"));
  // A rewriting rule rewrites what is dropped too.
  box->clear();
  // A rule returns the character to insert, possibly another one, or a null QChar to leave it out.
  // It takes the place of the filter set before, and the blank in the dropped text goes because it
  // is no letter.
  box->setCharRule([](QChar c) { return c.isLetter() ? c.toUpper() : QChar(); });
  mime.setText(QStringLiteral("dead beef"));
  QDropEvent rewritten(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  box->drop(&rewritten);
  EXPECT_EQ(box->text(), QStringLiteral("DEADBEEF"));
  box->setCharFilter(frequencyChar);

  box->clear();
  QInputMethodEvent compose;
  compose.setCommitString(QStringLiteral("一2三4"));
  QApplication::sendEvent(box, &compose);
  EXPECT_EQ(box->text(), QStringLiteral("24"));

  // The program's own text is taken as it is.
  box->setText(QStringLiteral("ABC 1234567890"));
  EXPECT_EQ(box->text(), QStringLiteral("ABC 1234567890"));
  // A chord with Alt or Ctrl types nothing, filtered or not.
  box->clear();
  QTest::keyClick(box, Qt::Key_5, Qt::AltModifier);
  QTest::keyClick(box, Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(box->text(), QString());

  // Over the limit the user can still delete.
  box->setText(QStringLiteral("ABC 1234567890"));
  // Puts the cursor behind the last character without selecting, so Backspace removes just the 0.
  box->end(false);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), QStringLiteral("ABC 123456789"));
  // At 13 bytes the text is still above the limit of 9, so the typed digit is refused and nothing
  // is cut.
  QTest::keyClick(box, Qt::Key_1);
  EXPECT_EQ(box->text(), QStringLiteral("ABC 123456789"));
}

TEST_F(TextBoxTest, TheLimitCountsCodePageBytesAndAPasteReplacesTheSelection) {
  box->setMaxBytes(6);
  // The ä counts one byte in Windows-1252, so the six remaining characters fill the limit exactly.
  box->insertFiltered(QStringLiteral("Näme中ab")); // 中 has no Windows-1252 form
  EXPECT_EQ(box->text(), QStringLiteral("Nämeab"));
  box->selectAll();
  // The box was full; the text fits because the selected bytes are given up first.
  box->insertFiltered(QStringLiteral("xy"));
  EXPECT_EQ(box->text(), QStringLiteral("xy"));
  // A paste that keeps nothing leaves the selection in place.
  box->selectAll();
  box->setCharFilter([](QChar c) { return c != u'\\' && c != u'~'; });
  box->insertFiltered(QStringLiteral("\\~"));
  EXPECT_EQ(box->text(), QStringLiteral("xy"));

  // The limit of 6 stays in force, but the same characters now cost two bytes each.
  setSystemCodePage(CodePage::Gbk);
  box->clear();
  box->setCharFilter({});
  box->insertFiltered(QStringLiteral("中文名字"));
  EXPECT_EQ(box->text(), QStringLiteral("中文名")); // two bytes each
  box->clear();
  // One byte for the letter and four for two characters make five. The third would need a seventh
  // byte, so one place stays unused.
  box->insertFiltered(QStringLiteral("a中文名"));
  EXPECT_EQ(box->text(), QStringLiteral("a中文")); // 中 never split
}

TEST_F(TextBoxTest, ALimitedCharacterFitsAsOftenAsAllowedHoweverItComesIn) {
  box->setCharFilter(frequencyChar);
  // The count covers the whole text in the box and not the inserted piece alone.
  box->setMaxCharCount(u'.', 1);
  QTest::keyClicks(box, QStringLiteral("1.2.3"));
  EXPECT_EQ(box->text(), QStringLiteral("1.23"));
  box->clear();
  box->insertFiltered(QStringLiteral("4..5.6"));
  EXPECT_EQ(box->text(), QStringLiteral("4.56"));
  // The point of the replaced selection comes free again; one outside it does not.
  box->setSelection(1, 2); // ".5"
  // The selected point is given up, so one of the two new points is taken: 4, then .7, then the
  // remaining 6.
  box->insertFiltered(QStringLiteral("..7"));
  EXPECT_EQ(box->text(), QStringLiteral("4.76"));
  box->setSelection(2, 2); // "76"
  // The point lies outside the selection and still counts, so the 8 goes in alone.
  box->insertFiltered(QStringLiteral(".8"));
  EXPECT_EQ(box->text(), QStringLiteral("4.8"));

  box->clear();
  dropText(QStringLiteral("9.9.9"));
  EXPECT_EQ(box->text(), QStringLiteral("9.99"));
  box->clear();
  composeText(QStringLiteral("1.2.3"));
  EXPECT_EQ(box->text(), QStringLiteral("1.23"));

  // The program's text is taken as it is; the user then adds no further point.
  box->setText(QStringLiteral("1.2.3"));
  EXPECT_EQ(box->text(), QStringLiteral("1.2.3"));
  box->end(false);
  // The text set by the program already holds more points than allowed; the typed point is refused
  // and the 4 still enters.
  QTest::keyClicks(box, QStringLiteral(".4"));
  EXPECT_EQ(box->text(), QStringLiteral("1.2.34"));
}

TEST_F(TextBoxTest, KeyEventsCanSwallowCharactersAndContextMenuCanBeTakenAway) {
  std::vector<std::string> seen;
  QObject::connect(box, &TextBox::keyDown, [&](int &code, int shift) {
    seen.push_back("down " + std::to_string(code) + " " + std::to_string(shift));
  });
  QObject::connect(box, &TextBox::keyPress, [&](int &ascii) {
    seen.push_back("press " + std::to_string(ascii));
    // 22 is Ctrl+V and 13 is Enter. Setting the character to 0 drops it, so the paste does not
    // take place.
    if (ascii == 22 || ascii == 13)
      ascii = 0;
  });
  QApplication::clipboard()->setText(QStringLiteral("pasted"));
  QTest::keyClick(box, Qt::Key_Q);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); // swallowed: no paste
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(box->text(), QStringLiteral("q"));
  // QTest presses the Ctrl key before V, which gives the entry with code 17 and no character. The
  // code for Q is 81 whether or not Shift is held, while keyPress reports the small letter as 113.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 81 0", "press 113", "down 17 2", "down 86 2",
                                            "press 22", "down 13 0", "press 13"}));

  EXPECT_EQ(box->contextMenuPolicy(), Qt::DefaultContextMenu);
  box->setContextMenuEnabled(false);
  EXPECT_EQ(box->contextMenuPolicy(), Qt::PreventContextMenu);
  // The selection is made so that the right click can be seen to leave both it and the text alone.
  box->setSelection(0, 1);
  QTest::mouseClick(box, Qt::RightButton, {}, QPoint(3, 3));
  EXPECT_EQ(box->text(), QStringLiteral("q"));
  EXPECT_EQ(box->selectedText(), QStringLiteral("q"));
  box->setContextMenuEnabled(true);
  EXPECT_EQ(box->contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST_F(TextBoxTest, TheContextMenusPasteTakesTheBoxsRulesAsTypingDoes) {
  // The three rules share the form of CharRule: the character to insert, or a null QChar for none.
  const auto upperHex = [](QChar c) {
    return QStringLiteral("0123456789ABCDEF").contains(c.toUpper()) ? c.toUpper() : QChar();
  };
  const auto name = [](QChar c) { return c != u'\\' && c != u'~' ? c : QChar(); };
  const auto frequency = [](QChar c) { return frequencyChar(c) ? c : QChar(); };
  // For the point case, 3.1.2345678 goes behind the 4; its second point is dropped, and
  // 43.12345678 is cut to nine characters, 43.123456. In the selection case 4x46 becomes 446 in
  // place of 145, and .500 stays.
  const struct {
    const char *what;
    CharRule rule;
    // A limit of 0 means none, as the hexadecimal case shows: its text gets in.
    int maxBytes;
    bool onePoint;
    const char *before;
    int selectFrom, selectLength;
    QString clipboard;
    const char *after;
  } cases[] = {
      {"a frequency takes no exponent", frequency, 9, true, "", 0, 0, QStringLiteral("1e2"), "12"},
      {"nor a sign", frequency, 9, true, "", 0, 0, QStringLiteral("-145"), "145"},
      {"nor a plus", frequency, 9, true, "", 0, 0, QStringLiteral("+145.5"), "145.5"},
      {"nor a blank", frequency, 9, true, "", 0, 0, QStringLiteral(" 145.5"), "145.5"},
      {"one point, then cut to the limit", frequency, 9, true, "4", 1, 0,
       QStringLiteral("3.1.2345678"), "43.123456"},
      {"over a selection", frequency, 9, true, "145.500", 0, 3, QStringLiteral("4x46"), "446.500"},
      {"refused and foreign characters go", name, 6, false, "", 0, 0, QStringLiteral("A~\\é你 "),
       "Aé "},
      {"the rule rewrites", upperHex, 0, false, "", 0, 0, QStringLiteral("1aG-f"), "1AF"},
      {"nothing kept leaves the selection", name, 6, false, "xy", 0, 2, QStringLiteral("~\\"),
       "xy"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    box->setCharRule(c.rule);
    box->setMaxBytes(c.maxBytes);
    // The setting stays with the box from case to case, so cases without the rule get a count too
    // high to matter.
    box->setMaxCharCount(u'.', c.onePoint ? 1 : 1000);
    box->setText(QString::fromUtf8(c.before));
    // Has to follow setText, which drops any selection.
    box->setSelection(c.selectFrom, c.selectLength);
    const QStringList offered = testsupport::pasteThroughContextMenu(box, c.clipboard);
    // Shows that the menu really came up and offered the entry, as the case where nothing is kept
    // would look the same without a paste.
    EXPECT_TRUE(offered.contains(QStringLiteral("&Paste"))) << str(offered.join(u','));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.after));
  }
}

TEST_F(TextBoxTest, TheContextMenuOffersWhatThePlatformsMenuOffersInBothLanguages) {
  // Item by item as a plain line edit's menu in the same state: caption,
  // shortcut and whether it can be chosen.
  const auto itemsOf = [](QMenu *menu) {
    // Items that cannot be chosen are put in brackets and separators become a dash, so one list
    // comparison covers order, captions and state.
    QStringList items;
    for (QAction *action : menu->actions())
      items << (action->isSeparator() ? QStringLiteral("-")
                : action->isEnabled() ? action->text()
                                      : QLatin1Char('(') + action->text() + QLatin1Char(')'));
    return items;
  };
  QLineEdit plain;
  const struct {
    const char *what;
    const char *text;
    int selectFrom, selectLength;
    bool readOnly;
    const char *clipboard;
  } states[] = {{"empty, nothing to paste", "", 0, 0, false, ""},
                {"part selected", "145.5", 1, 2, false, "9"},
                {"all selected", "145.5", 0, 5, false, "9"},
                {"read only", "145.5", 1, 2, true, "9"}};
  for (const bool chinese : {false, true}) {
    ASSERT_TRUE(useQtTranslations(chinese));
    for (const auto &state : states) {
      SCOPED_TRACE(std::string(state.what) + (chinese ? " (Chinese)" : ""));
      QApplication::clipboard()->setText(QString::fromLatin1(state.clipboard));
      // Both edits get the same text, mode and selection, because the menu enables its items by
      // these.
      for (QLineEdit *edit : {static_cast<QLineEdit *>(box), &plain}) {
        edit->setText(QString::fromLatin1(state.text));
        edit->setReadOnly(state.readOnly);
        edit->setSelection(state.selectFrom, state.selectLength);
      }
      QStringList ours;
      // The menu is at hand during the callback, so its items are turned into strings there and
      // compared afterwards.
      ASSERT_TRUE(testsupport::withContextMenu(box, [&](QMenu *menu) { ours = itemsOf(menu); }));
      // Made after the language has been switched, so its captions are translated too. The caller
      // owns the menu and has to delete it.
      std::unique_ptr<QMenu> standard(plain.createStandardContextMenu());
      EXPECT_EQ(ours, itemsOf(standard.get()));
    }
  }
  // The last state left the box read only, in which case it would take no paste.
  box->setReadOnly(false);
  useQtTranslations(false);
  // In Chinese the paste is found by its Chinese caption and filters the same.
  ASSERT_TRUE(useQtTranslations(true));
  box->setCharFilter(frequencyChar);
  box->clear();
  // The caption to look for has to be given, since the menu is now in Chinese.
  testsupport::pasteThroughContextMenu(box, QStringLiteral("1e2"), QStringLiteral("粘贴(&P)"));
  EXPECT_EQ(box->text(), QStringLiteral("12"));
  // The translations hold for the whole process, so English is put back for the tests that follow.
  useQtTranslations(false);
}

// ---- Focus moves ---------------------------------------------------------------------

TEST(FocusMoves, EnterAsTabMovesOnAfterTheHandlerEvenFromAHiddenEditor) {
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *editor = new QLineEdit(&window);
  auto *next = new QLineEdit(&window);
  auto *after = new QLineEdit(&window);
  for (QWidget *w : {static_cast<QWidget *>(editor), static_cast<QWidget *>(next),
                     static_cast<QWidget *>(after)})
    layout->addWidget(w);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  editor->setFocus();
  // The move is queued and not carried out, which lets a key handler finish its own work with the
  // editor first.
  queueTabFrom(editor);
  EXPECT_TRUE(editor->hasFocus()); // nothing before the handler returns
  editor->hide();                  // the commit hides the editor
  // Runs the queued move. It counts from the editor, though hidden, and so ends on the very next
  // field; hiding the focused widget must not add a second step.
  QCoreApplication::processEvents();
  EXPECT_TRUE(next->hasFocus());

  editor->show();
  next->setEnabled(false);
  // The result is the widget that took the focus, here the one behind the disabled field.
  EXPECT_EQ(focusNextAfter(editor), after); // skips what cannot take the focus
  EXPECT_TRUE(after->hasFocus());
}

// ---- KeyedTree ----------------------------------------------------------------------------

TEST(KeyedTree, NodesArePlacedByRelativeKeyAndRelation) {
  // An empty relative puts a node at the top level. Child adds below the relative, while the other
  // relations place the new node among the relative's siblings: First and Last given with N3 put
  // Na and Nz at the ends of N0's children and not below N3.
  KeyedTree tree;
  EXPECT_TRUE(tree.addNode({}, TreeRelation::Last, "N0", "KT-36"));
  EXPECT_TRUE(tree.addNode("N0", TreeRelation::Child, "N1", "CH"));
  EXPECT_TRUE(tree.addNode("N0", TreeRelation::Child, "N3", "Radio"));
  EXPECT_TRUE(tree.addNode("N3", TreeRelation::Previous, "N2", "two"));
  EXPECT_TRUE(tree.addNode("N3", TreeRelation::Next, "N4", "four"));
  EXPECT_TRUE(tree.addNode("N3", TreeRelation::First, "Na", "first"));
  EXPECT_TRUE(tree.addNode("N3", TreeRelation::Last, "Nz", "last"));
  EXPECT_FALSE(tree.addNode("N0", TreeRelation::Child, "N1", "again")); // key in use
  EXPECT_FALSE(tree.addNode("N99", TreeRelation::Child, "N5", "x"));    // no relative
  EXPECT_FALSE(tree.addNode("N0", TreeRelation::Child, "", "x"));       // no key
  EXPECT_EQ(tree.childKeys("N0"), (QStringList{"Na", "N1", "N2", "N3", "N4", "Nz"}));
  // The keys come parent first and then its children in their order, not in the order of adding.
  EXPECT_EQ(tree.nodeKeys(), (QStringList{"N0", "Na", "N1", "N2", "N3", "N4", "Nz"}));
  EXPECT_EQ(tree.nodeText("N1"), QStringLiteral("CH"));
  // Seven nodes were accepted; the three refused calls left nothing behind.
  EXPECT_EQ(tree.nodeCount(), 7);

  tree.setExpanded("N0", true);
  EXPECT_TRUE(tree.isExpanded("N0"));
  EXPECT_FALSE(tree.isExpanded("N1"));
  EXPECT_EQ(tree.selectedKey(), QString());

  tree.clearNodes();
  EXPECT_EQ(tree.nodeCount(), 0);
  EXPECT_FALSE(tree.hasNode("N0"));
  EXPECT_TRUE(tree.addNode({}, TreeRelation::Last, "N0", "again")); // keys free again
}

TEST(KeyedTree, MouseAndEnterClickNodesArrowKeysDoNot) {
  Window window;
  auto *tree = new KeyedTree(window.widget.get());
  window.layout->addWidget(tree);
  tree->addNode({}, TreeRelation::Last, "N0", "KT-36");
  tree->addNode("N0", TreeRelation::Child, "N1", "CH");
  tree->addNode("N0", TreeRelation::Child, "N3", "Radio");
  // N3 must be visible for its rectangle to be usable, so the parent is opened first.
  tree->setExpanded("N0", true);
  window.show();
  QStringList clicked;
  QObject::connect(tree, &KeyedTree::nodeClick, [&](const QString &key) { clicked << key; });

  const QRect radio = tree->visualItemRect(tree->node("N3"));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, radio.center());
  // The node is already selected, and clicking it still has to send nodeClick.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, radio.center()); // again
  tree->setFocus();
  // Moves the selection from N3 up to N1 without adding to the log; Enter then clicks the node
  // that is selected.
  QTest::keyClick(tree, Qt::Key_Up);
  EXPECT_EQ(tree->selectedKey(), QStringLiteral("N1"));
  QTest::keyClick(tree, Qt::Key_Return);
  EXPECT_EQ(clicked, (QStringList{"N3", "N3", "N1"}));
}

// ---- Toolbar and status bar ----------------------------------------------------------------

TEST(KeyedBars, ToolbarTooltipsShowCaptionsWithoutAccessKeys) {
  // A single marker disappears, a doubled one stands for a real ampersand, and one at the very end
  // marks nothing and stays.
  const struct {
    const char *caption, *shown;
  } cases[] = {{"&Read from Radio", "Read from Radio"},
               {"Pass&word...", "Password..."},
               {"\u8bfb\u53d6\u5bf9\u8bb2\u673a\u6570\u636e(&R)",
                "\u8bfb\u53d6\u5bf9\u8bb2\u673a\u6570\u636e(R)"},
               {"Tone && Code", "Tone & Code"},
               {"Last&", "Last&"},
               {"", ""}};
  for (const auto &c : cases)
    EXPECT_EQ(withoutAccessKeys(QString::fromUtf8(c.caption)), QString::fromUtf8(c.shown))
        << c.caption;

  // The button's own tooltip keeps the caption; the shown tip loses the marker.
  QWidget window;
  auto *toolbar = new KeyedToolBar(&window);
  QAction *read = toolbar->addButton("TCommRead", QIcon(), "&Read from Radio");
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWidget *button = toolbar->widgetForAction(read);
  ASSERT_NE(button, nullptr);
  // Sending the event directly replaces resting the mouse on the button and waiting for the tip.
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(button, &help);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Read from Radio"));
  EXPECT_EQ(read->toolTip(), QStringLiteral("&Read from Radio"));
  // The tip belongs to the application and not to this window, so it is taken down before the test
  // ends.
  QToolTip::hideText();
}

TEST(KeyedBars, ToolbarButtonsAndStatusPanelsAreFoundByKey) {
  KeyedToolBar toolbar;
  // A separator has no key, so it must not appear among the button keys.
  toolbar.addSeparatorItem();
  QAction *open = toolbar.addButton("TOpenFile", QIcon(), "1002");
  toolbar.addButton("TCommPort", QIcon());
  EXPECT_EQ(toolbar.buttonKeys(), (QStringList{"TOpenFile", "TCommPort"}));
  EXPECT_EQ(toolbar.button("TOpenFile"), open);
  EXPECT_EQ(open->toolTip(), QStringLiteral("1002"));
  EXPECT_EQ(toolbar.button("topenfile"), nullptr); // keys are exact
  QStringList pressed;
  QObject::connect(&toolbar, &KeyedToolBar::buttonClick,
                   [&](const QString &key) { pressed << key; });
  // Pressing by key and triggering the action are separate ways in, and both must report the
  // button's key through the same signal.
  toolbar.pressButton("TCommPort");
  open->trigger();
  EXPECT_EQ(pressed, (QStringList{"TCommPort", "TOpenFile"}));

  KeyedStatusBar status;
  status.addPanel("Status", PanelStyle::Text, "Status", 1);
  status.addPanel("Date", PanelStyle::Date);
  status.addPanel("Time", PanelStyle::Time);
  EXPECT_EQ(status.panelKeys(), (QStringList{"Status", "Date", "Time"}));
  EXPECT_EQ(status.panelText("Status"), QStringLiteral("Status"));
  // Date and time follow the clock, so the test asks just that the panels are filled from the
  // start.
  EXPECT_FALSE(status.panelText("Date").isEmpty());
  EXPECT_FALSE(status.panelText("Time").isEmpty());
  status.setPanelText("Status", "Ready");
  EXPECT_EQ(status.panelText("Status"), QStringLiteral("Ready"));
  // An unknown key gives a null pointer, which callers have to check for.
  EXPECT_EQ(status.panel("None"), nullptr);
}

// The time panel of a Taiwanese system showed "B17:22": the locale's day
// period letter is not understood by this Qt.
TEST(KeyedBars, TimePanelFormatsEveryLocaleItKnows) {
  // An hour after noon, so a 12-hour clock has to show 5 together with its day period while a
  // 24-hour clock shows 17.
  const QTime afternoon(17, 22);
  const struct {
    const char *locale;
    const char *expected;
  } cases[] = {
      {"zh_TW", "下午5:22"},
      {"zh_CN", "17:22"},
      {"en_US", "5:22 PM"},
  };
  for (const auto &c : cases) {
    const QLocale locale(QString::fromLatin1(c.locale));
    // The format is made for the locale and used with that same locale; the day period may stand
    // before the hour or after it.
    EXPECT_EQ(locale.toString(afternoon, clockTimeFormat(locale)), QString::fromUtf8(c.expected))
        << c.locale;
  }
}
