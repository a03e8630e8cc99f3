// The batch editor dialog over the shipped language files: what it shows at
// opening, the item page and its file, the rules between the controls, the
// keys of its boxes, and Apply and Close.

#include "channel/FrmCHBatch.h"

#include "channel/batchflags.h"
#include "core/channels.h"
#include "core/defaults.h"
#include "core/formhelpers.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/uihooks.h"
#include "tests/channel/batchfixture.h"
#include "tests/core/installfolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <initializer_list>
#include <string>

using platform::CheckBox;
using platform::OptionButton;
using platform::TextBox;

namespace {

// SetUp has the flags loaded before a test builds its form. A test that writes its own
// BatchFun.ini must therefore call LoadBatchFlags again before it opens a dialog, or the form
// would show the flags loaded earlier.
class FrmCHBatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The start loads the flags: a first run writes the defaults.
    LoadBatchFlags();
    // Counts the requests to redraw the channel list, so a test can tell that one Apply asks for
    // exactly one redraw.
    ui::hooks().reShowListByData = [this] { ++redraws; };
  }

  QByteArray flagFile() const { return install.read(QStringLiteral("BatchFun.ini")); }
  // Built byte by byte because most flag bytes can be zero, and a plain C string would end at the
  // first of them.
  static QByteArray bytesOf(std::initializer_list<int> bytes) {
    QByteArray out;
    for (const int b : bytes)
      out.append(static_cast<char>(b));
    return out;
  }

  // The record of a channel as shown ("1".."199"), or nullptr.
  static ChannelRecord *channel(int number) {
    // Slots run one ahead of the shown numbers, as slot 1 belongs to channel 0: channel 1 is slot
    // 2 and channel 10 is slot 11. The pointer leads into the list itself, so writing through it
    // changes the program's state.
    const int at = FindChannelIndex(number + 1);
    return at < 0 ? nullptr : &state().ChannelList[static_cast<std::size_t>(at)];
  }
  static QString rxOf(int number) {
    // A missing channel gives the text "none", so a comparison fails with a readable message
    // instead of reading through a null pointer.
    const ChannelRecord *r = channel(number);
    return r ? StoredFreqToText(r->RxFreq.asciiText()) : QStringLiteral("none");
  }
  // Switches exactly these items on, as the item page does.
  static void onlyItems(FrmCHBatch &form, std::initializer_list<int> items) {
    // Clearing first matters, since the flags at opening already have items on. The item without
    // an offered box, BatchFiveTonePttId, is not touched by the clearing and keeps its loaded
    // flag.
    form.CommandSelNone_Click();
    for (const int item : items)
      form.Check2[item]->setValue(1);
  }
  static void show(FrmCHBatch &form) {
    form.show();
    // Keyboard focus takes effect in the active window, so tests that type or follow the focus
    // call this first. A failed ASSERT leaves this helper but not the calling test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  // Delivers the events that are already queued and returns. Tests call it after moving the focus
  // and before they type or ask which control has the focus.
  static void settle() { QCoreApplication::processEvents(); }

  installtest::InstallFolder install;
  int redraws = 0;
};

// isVisible() would be false for every child of a form that was not shown, and for the rows of a
// hidden page. isHidden() tells whether the control itself was hidden, so rows can be checked
// without opening a window. It suits child controls, not the form, which counts as hidden until
// shown.
bool isShown(const QWidget *w) {
  return !w->isHidden();
}

// Every control enabled (or every one disabled); the names of those that are not.
std::string notAll(std::initializer_list<QWidget *> controls, bool enabled) {
  // Returning the names instead of a bool lets the caller compare with "", so a failure lists the
  // controls in the wrong state. isEnabled() is also false when a parent is disabled.
  std::string odd;
  for (const QWidget *control : controls)
    if (control->isEnabled() != enabled)
      odd += control->objectName().toStdString() + " ";
  return odd;
}

} // namespace

// ---- Opening -------------------------------------------------------------------------

TEST_F(FrmCHBatchTest, OpensWithTheDefaultFlagsAsAUserFirstSeesIt) {
  FrmCHBatch form;
  EXPECT_EQ(form.windowTitle(), "Batch Channel Edit");
  EXPECT_FALSE(form.itemPageShown());
  EXPECT_TRUE(isShown(form.Frame1));
  EXPECT_FALSE(isShown(form.Frame2));
  EXPECT_EQ(form.CommandFun->text(), GetLangText(4005));

  // Every row but those of the 5-Tone PTT-ID and the compander.
  for (int k = 0; k <= form.Label3.UBound(); ++k) {
    if (!form.Label3[k])
      continue; // there is no Label3(5)
    // Up to BatchName a row and its item share a number. From lblStepRow on, the distance to that
    // row is added to BatchStep: the row lblStepRow gives BatchStep, the next one BatchStep + 1.
    // Both enumerations must therefore keep the same order.
    const int item = k <= BatchName ? k : BatchStep + (k - FrmCHBatch::lblStepRow);
    EXPECT_EQ(isShown(form.Label3[k]), item != BatchFiveTonePttId) << "Label3(" << k << ")";
  }
  EXPECT_FALSE(isShown(form.Combo1[FrmCHBatch::cboFiveTonePttId]));
  for (int i = 0; i <= form.Check1.UBound(); ++i)
    EXPECT_EQ(isShown(form.Check1[i]), i != CheckCompander) << "Check1(" << i << ")";
  EXPECT_TRUE(isShown(form.Text3));
  for (const int never : {BoxIdentifier, BoxIdentifierStep})
    EXPECT_FALSE(isShown(form.Text2[never]));
  for (const int never : {FrmCHBatch::cboTwoToneEntry, FrmCHBatch::cboFiveToneEntry})
    EXPECT_FALSE(isShown(form.Combo1[never]));
  // The item boxes show the flags; 11 and 15 are never offered.
  for (int k = 0; k < kBatchItemCount; ++k) {
    // The boxes are compared with the default table and not with the loaded state, so a wrong
    // first-run file would show up here too.
    EXPECT_EQ(form.Check2[k]->Value(), kBatchFlagDefaults[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(isShown(form.Check2[k]), k != BatchFiveTonePttId && k != BatchCompander) << k;
  }

  // The range: all channels, "1" to "199" greyed.
  EXPECT_TRUE(form.Option1[FrmCHBatch::optAllChannels]->Value());
  EXPECT_EQ(form.Text1[FrmCHBatch::txtFirstChannel]->text(), "1");
  EXPECT_EQ(form.Text1[FrmCHBatch::txtLastChannel]->text(), "199");
  EXPECT_FALSE(form.Text1[FrmCHBatch::txtFirstChannel]->isEnabled());
  EXPECT_FALSE(form.Text1[FrmCHBatch::txtLastChannel]->isEnabled());
  EXPECT_EQ(form.Check4->Value(), 0);

  // Values at opening (band plan 1: both bands start at 430 MHz for band 0).
  const char *boxes[] = {"430.00000", "0", "0.00000", "430.00000", "0", "0", "0", "", "0", "0"};
  for (int i = 0; i <= BoxIdStep; ++i)
    EXPECT_EQ(form.Text2[i]->text(), boxes[i]) << "Text2(" << i << ")";
  EXPECT_EQ(form.Text3->text(), "");

  // Transmit rule default: its inputs greyed; fixed name: the ID greyed.
  EXPECT_TRUE(form.Option3[FrmCHBatch::optTxSameAsRx]->Value());
  EXPECT_EQ(
      notAll({form.Text2[BoxOffset], form.Option4[FrmCHBatch::optOffsetAdded],
              form.Text2[BoxTxStart], form.Text2[BoxTxStep], form.Option5[FrmCHBatch::optTxDown],
              form.Text2[BoxStartId], form.Text2[BoxIdStep], form.Option7[FrmCHBatch::optIdUp]},
             false),
      "");
  EXPECT_TRUE(form.Text2[BoxNamePrefix]->isEnabled());
  // Encode equals decode: the encode inputs and its random box greyed.
  EXPECT_EQ(form.Check3[FrmCHBatch::chkEncodeEqualsDecode]->Value(), 1);
  // The random box for encoding is greyed along with the tone, interval and direction, because
  // while encode equals decode none of the encode inputs has a say. The decode side stays open.
  EXPECT_FALSE(form.Check3[FrmCHBatch::chkEncodeRandom]->isEnabled());
  EXPECT_FALSE(form.Combo1[FrmCHBatch::cboEncodeTone]->isEnabled());
  EXPECT_FALSE(form.Text2[BoxEncodeInterval]->isEnabled());
  EXPECT_FALSE(form.Option10[FrmCHBatch::optEncodeUp]->isEnabled());
  EXPECT_TRUE(form.Combo1[FrmCHBatch::cboDecodeTone]->isEnabled());
  // Signalling none: the DTMF memory list greyed, the hidden lists too.
  for (const int list :
       {FrmCHBatch::cboDtmfMemory, FrmCHBatch::cboTwoToneEntry, FrmCHBatch::cboFiveToneEntry})
    EXPECT_FALSE(form.Combo1[list]->isEnabled()) << list;
  // Every first option chosen.
  for (const auto *group : {&form.Option2, &form.Option4, &form.Option5, &form.Option6,
                            &form.Option7, &form.Option9, &form.Option10})
    EXPECT_TRUE((*group)[0]->Value()) << group->name().toStdString();

  // The lists, each on its first entry.
  EXPECT_EQ(form.Combo1[FrmCHBatch::cboDecodeTone]->ListCount(), kCombinedToneCount);
  EXPECT_EQ(form.Combo1[FrmCHBatch::cboEncodeTone]->List(565), "D000I");
  // Entry 52 of the tone list carries the same text as the custom CTCSS item, so it stands among
  // the ordinary tones. Its position is part of what is checked, since the tones behind it are
  // found by index.
  EXPECT_EQ(form.Combo1[FrmCHBatch::cboDecodeTone]->List(52), GetLangText(4030));
  EXPECT_EQ(comboItems(form.Combo1[FrmCHBatch::cboStep]), StepTexts());
  EXPECT_EQ(
      comboItems(form.Combo1[FrmCHBatch::cboSpacing]),
      QStringList({QStringLiteral("25KHz"), QStringLiteral("20KHz"), QStringLiteral("12.5KHz")}));
  // The list offers two choices, none and DTMF. That is why the two-tone and five-tone lists stay
  // greyed whatever is picked here.
  EXPECT_EQ(comboItems(form.Combo1[FrmCHBatch::cboSignalling]),
            QStringList({GetLangText(4070), QStringLiteral("DTMF")}));
  EXPECT_EQ(form.Combo1[FrmCHBatch::cboSquelchMode]->ListCount(), 5);
  EXPECT_EQ(form.Combo1[FrmCHBatch::cboBusyLock]->List(2), GetLangText(4085));
  for (int i = 0; i <= FrmCHBatch::cboBusyLock; ++i)
    EXPECT_EQ(form.Combo1[i]->ListIndex(), 0) << "Combo1(" << i << ")";
}

TEST_F(FrmCHBatchTest, CaptionsComeFromEitherLanguageAndLabelsStandBeforeTheirControls) {
  // The language is set before the form is built, and each pass builds a new form, so the captions
  // checked are those a dialog loads at opening.
  for (const int language : {kLanguageEnglish, kLanguageChinese}) {
    setLanguage(language);
    FrmCHBatch form;
    const std::string in = language == kLanguageEnglish ? "English" : "Chinese";
    EXPECT_EQ(form.windowTitle(), GetLangText(4000)) << in;
    // Some text numbers appear twice on purpose: 4052 names both "same" choices, for transmit and
    // for encode, and 4029 and 4030 name a control or label on the value page as well as its item
    // box. Changing such a text in a language file changes both places.
    const std::pair<QAbstractButton *, int> buttons[] = {
        {form.Option1[FrmCHBatch::optAllChannels], 4002},
        {form.Option1[FrmCHBatch::optChannelRange], 4003},
        {form.Check4, 4099},
        {form.CommandApply, 4007},
        {form.CommandClose, 4008},
        {form.CommandSelAll, 4045},
        {form.CommandSelNone, 4046},
        {form.Option3[FrmCHBatch::optTxSameAsRx], 4052},
        {form.Option3[FrmCHBatch::optTxByOffset], 4053},
        {form.Option3[FrmCHBatch::optTxByStart], 4050},
        {form.Option4[FrmCHBatch::optOffsetSubtracted], 4043},
        {form.Option6[FrmCHBatch::optNumberedName], 4058},
        {form.Option9[FrmCHBatch::optDecodeDown], 4041},
        {form.Check3[FrmCHBatch::chkDecodeRandom], 4044},
        {form.Check3[FrmCHBatch::chkEncodeEqualsDecode], 4052},
        {form.Check1[CheckTalkAround], 4029},
        {form.Check2[BatchName], 4014},
        {form.Check2[BatchStep], 4016},
        {form.Check2[BatchTalkAround], 4029},
        {form.Check2[BatchCustomCtcss], 4030},
    };
    for (const auto &[button, id] : buttons) {
      // Equality alone would pass if the language file had no such text and both sides were empty,
      // so the caption must first hold something.
      EXPECT_FALSE(button->text().isEmpty()) << in << " " << id;
      EXPECT_EQ(button->text(), GetLangText(id)) << in << " " << id;
    }
    EXPECT_EQ(form.Label1->text(), GetLangText(4001)) << in;
    EXPECT_EQ(form.Label3[FrmCHBatch::lblRxFreqRow]->text(), GetLangText(4010)) << in;
    EXPECT_EQ(form.Label3[FrmCHBatch::lblStepRow]->text(), GetLangText(4016)) << in;
    EXPECT_EQ(form.Label3[FrmCHBatch::lblBusyLockRow]->text(), GetLangText(4024)) << in;
    EXPECT_EQ(form.Label5->text(), GetLangText(4030)) << in;
    EXPECT_EQ(form.Combo1[FrmCHBatch::cboDecodeTone]->List(0), GetLangText(4070)) << in;
    EXPECT_EQ(form.Combo1[FrmCHBatch::cboPower]->List(1), GetLangText(4074)) << in;

    // Each value label ends 100 twips left of the control it names, and no
    // caption is cut.
    const std::pair<int, QWidget *> named[] = {
        {FrmCHBatch::lblRxStart, form.Text2[BoxRxStart]},
        {FrmCHBatch::lblRxStep, form.Text2[BoxRxStep]},
        {FrmCHBatch::lblTxStep, form.Text2[BoxTxStep]},
        {FrmCHBatch::lblDecodeTone, form.Combo1[FrmCHBatch::cboDecodeTone]},
        {FrmCHBatch::lblDecodeInterval, form.Text2[BoxDecodeInterval]},
        {FrmCHBatch::lblEncodeTone, form.Combo1[FrmCHBatch::cboEncodeTone]},
        {FrmCHBatch::lblEncodeInterval, form.Text2[BoxEncodeInterval]},
        {FrmCHBatch::lblIdStep, form.Text2[BoxIdStep]}};
    for (const auto &[index, control] : named) {
      QLabel *label = form.Label4[index];
      EXPECT_FALSE(label->text().isEmpty()) << in << " Label4(" << index << ")";
      // QRect::right() is the last pixel inside the rectangle, one less than left plus width, so 1
      // is added to reach the true edge before the gap is measured.
      EXPECT_EQ(label->geometry().right() + 1 + platform::twipsToPixels(100),
                control->geometry().left())
          << in << " Label4(" << index << ")";
      EXPECT_GE(label->width(), label->sizeHint().width());
      // The right edge is tied to the control, so a longer caption grows to the left; this catches
      // one that has grown out of its page.
      EXPECT_GE(label->x(), 0);
    }
    // The search goes through all levels, so the buttons of both pages are measured, including
    // those of the page not on view.
    for (QAbstractButton *button : form.findChildren<QAbstractButton *>())
      EXPECT_GE(button->width(), button->sizeHint().width())
          << in << " " << button->objectName().toStdString() << " is cut";

    // No two controls of a page, or of the range row, overlap.
    for (QWidget *space : {static_cast<QWidget *>(&form), static_cast<QWidget *>(form.Frame1),
                           static_cast<QWidget *>(form.Frame2)}) {
      // Direct children only, because geometry() is relative to the parent: rectangles of controls
      // in different frames cannot be compared with each other.
      const auto controls = space->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
      for (qsizetype a = 0; a < controls.size(); ++a) {
        for (qsizetype b = a + 1; b < controls.size(); ++b) {
          const QWidget *one = controls[a];
          const QWidget *other = controls[b];
          // Controls that are never shown may share a place.
          if (one->isHidden() || other->isHidden())
            continue;
          EXPECT_FALSE(one->geometry().intersects(other->geometry()))
              << in << " " << one->objectName().toStdString() << " overlaps "
              << other->objectName().toStdString();
        }
        // Hidden controls are left out of the overlap check but not of this one: they too must lie
        // within their page.
        EXPECT_TRUE(space->rect().contains(controls[a]->geometry()))
            << in << " " << controls[a]->objectName().toStdString() << " sticks out";
      }
    }
  }
}

TEST_F(FrmCHBatchTest, ListsOfSignallingFollowTheMemoriesAndEntriesInUse) {
  // Memories are counted from 0 here and shown from 1, so 0, 2 and 15 become M1, M3 and M16.
  // Two-tone entry 4 is shown under its own number. The form fills its lists from this state, so
  // it must be set up before the form is built.
  batchtest::useSignalling({0, 2, 15}, {4}, {});

  FrmCHBatch form;
  EXPECT_EQ(comboItems(form.Combo1[FrmCHBatch::cboDtmfMemory]),
            QStringList({QStringLiteral("M1"), QStringLiteral("M3"), QStringLiteral("M16")}));
  EXPECT_EQ(comboItems(form.Combo1[FrmCHBatch::cboTwoToneEntry]),
            QStringList({QStringLiteral("4")}));
  EXPECT_EQ(form.Combo1[FrmCHBatch::cboTwoToneEntry]->ListIndex(), 0);
  EXPECT_EQ(form.Combo1[FrmCHBatch::cboFiveToneEntry]->ListCount(), 0);
  EXPECT_EQ(form.Combo1[FrmCHBatch::cboFiveToneEntry]->ListIndex(), -1)
      << "an empty list selects nothing";

  // The channel gets the memory named by the chosen text, not its position.
  ASSERT_TRUE(NewChannelAt(2, "431"));
  onlyItems(form, {BatchOptSignal});
  form.Combo1[FrmCHBatch::cboSignalling]->setListIndex(1);
  // Position 2 in the list is M16, so the record must hold 15. Storing the position would give 2,
  // which is M3, and the channel would send another memory.
  form.Combo1[FrmCHBatch::cboDtmfMemory]->setListIndex(2);
  form.CommandApply_Click();
  ASSERT_NE(channel(1), nullptr);
  EXPECT_EQ(channel(1)->OptSignal, 1);
  EXPECT_EQ(channel(1)->DtmfCodeIndex, 15);
  // The two-tone entry is stored as well although DTMF is chosen and its list is greyed. The
  // five-tone list is empty with a selection of -1, and the record gets 0 for it, not the -1.
  EXPECT_EQ(channel(1)->TwoToneIndex, 4);
  EXPECT_EQ(channel(1)->FiveToneIndex, 0);
}

// ---- Item page and its file ----------------------------------------------------------

TEST_F(FrmCHBatchTest, ItemBoxesShowTheirRowsAndAreSavedAtOnce) {
  // Byte 11 has no box: it keeps what the file holds.
  QByteArray bytes = flagFile();
  // A 1 is put where the defaults would not reveal a loss: if the dialog wrote this byte from its
  // own boxes instead of keeping it, the comparisons below would show the change.
  bytes[BatchFiveTonePttId] = 1;
  install.write(QStringLiteral("BatchFun.ini"), bytes);
  LoadBatchFlags();

  {
    FrmCHBatch form;
    form.CommandFun_Click();
    EXPECT_TRUE(form.itemPageShown());
    EXPECT_EQ(form.CommandFun->text(), GetLangText(4006));
    EXPECT_FALSE(isShown(form.Frame1));
    EXPECT_TRUE(isShown(form.Frame2));

    // One click has four effects that must go together: the flag in the state, the input, its row
    // label and the byte in the file. The file is read while the dialog is still open, so saving
    // cannot wait for Close.
    form.Check2[BatchDecodeTone]->click(); // as the user clicks it
    EXPECT_EQ(state().BatchFlags[BatchDecodeTone], 0);
    EXPECT_FALSE(isShown(form.Combo1[FrmCHBatch::cboDecodeTone]));
    EXPECT_FALSE(isShown(form.Label3[FrmCHBatch::lblDecodeToneRow]));
    EXPECT_EQ(flagFile()[BatchDecodeTone], 0);

    form.CommandSelNone_Click();
    // All offered items are off, while byte 11 still holds the 1 written above.
    EXPECT_EQ(flagFile(), bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    form.CommandFun_Click();
    EXPECT_EQ(form.CommandFun->text(), GetLangText(4005));
    EXPECT_TRUE(isShown(form.Frame1));
  }
  // Reopened: the value page shows no row.
  FrmCHBatch again;
  // Direct children are enough here, as hiding the controls must not hide the frame that holds
  // them. An empty value page is a valid state after all items were switched off.
  for (QWidget *w : again.Frame1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
    EXPECT_FALSE(isShown(w)) << w->objectName().toStdString();
  EXPECT_TRUE(isShown(again.Frame1));

  // Select all with every offered box on already changes no box: the file is
  // not written again (here: not made anew).
  again.CommandSelAll_Click();
  // Selecting all reaches the offered boxes alone: byte 15, the compander, stays 0, and byte 11
  // keeps its 1 from the file.
  EXPECT_EQ(flagFile(), bytesOf({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1}));
  ASSERT_TRUE(QFile::remove(install.file(QStringLiteral("BatchFun.ini"))));
  again.CommandSelAll_Click();
  EXPECT_FALSE(install.exists(QStringLiteral("BatchFun.ini")));
  // A single changed box writes the whole file anew, with one byte for each item, even when the
  // file was gone.
  again.Check2[BatchName]->setValue(0);
  EXPECT_EQ(flagFile().size(), kBatchItemCount);
}

// Follows the flags through load, edit, save and a second load. The rows and the file must agree
// at each stage, and opening the dialog the second time must leave the file as it is.
TEST_F(FrmCHBatchTest, TheItemChoiceSurvivesARestart) {
  // Any non-zero byte is on; once the dialog has shown it, it is stored as 1.
  install.write(QStringLiteral("BatchFun.ini"),
                bytesOf({7, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1}));
  LoadBatchFlags();
  {
    FrmCHBatch form;
    EXPECT_EQ(form.Check2[BatchRxFreq]->Value(), 1);
    EXPECT_EQ(form.Check2[BatchCompander]->Value(), 0) << "the compander is off at every start";
    form.Check2[BatchDecodeTone]->setValue(1);
    form.Check2[BatchCustomCtcss]->setValue(0);
  }
  const QByteArray saved = flagFile();
  // Four bytes differ from the file at the start: byte 0 went from 7 to 1, byte 2 was switched on,
  // byte 15 was cleared for the compander, and byte 19 was switched off. The zeros in bytes 3, 11
  // and 17 were there before.
  EXPECT_EQ(saved, bytesOf({1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0}));

  // A new run of the program: the same choice, the same rows.
  resetProgramState();
  LoadBatchFlags();
  FrmCHBatch form;
  for (int k = 0; k < kBatchItemCount; ++k)
    EXPECT_EQ(form.Check2[k]->Value(), saved[k]) << k;
  EXPECT_TRUE(isShown(form.Combo1[FrmCHBatch::cboDecodeTone]));
  EXPECT_FALSE(isShown(form.Combo1[FrmCHBatch::cboEncodeTone]));
  EXPECT_FALSE(isShown(form.Text3));
  EXPECT_FALSE(isShown(form.Check1[CheckReverse]));
  // Byte 15 is already 0 and the non-zero bytes are already 1, so this opening has nothing left to
  // normalise.
  EXPECT_EQ(flagFile(), saved);
}

TEST_F(FrmCHBatchTest, AShortFlagFileShowsTheDefaultsForWhatItLacks) {
  // Five bytes cover items 0 to 4, which are off. From item 5 on the defaults apply, so the step
  // row is shown although the receive row is not.
  install.write(QStringLiteral("BatchFun.ini"), bytesOf({0, 0, 0, 0, 0}));
  LoadBatchFlags();
  FrmCHBatch form;
  for (int k = 0; k < kBatchItemCount; ++k)
    EXPECT_EQ(form.Check2[k]->Value(), k < 5 ? 0 : kBatchFlagDefaults[static_cast<std::size_t>(k)])
        << k;
  EXPECT_FALSE(isShown(form.Text2[BoxRxStart]));
  EXPECT_TRUE(isShown(form.Combo1[FrmCHBatch::cboStep]));
}

// ---- Rules between the controls ------------------------------------------------------

TEST_F(FrmCHBatchTest, OptionsEnableTheInputsTheyNeed) {
  FrmCHBatch form;
  form.Option1[FrmCHBatch::optChannelRange]->click();
  EXPECT_TRUE(form.Text1[FrmCHBatch::txtFirstChannel]->isEnabled());
  EXPECT_TRUE(form.Text1[FrmCHBatch::txtLastChannel]->isEnabled());
  form.Option1[FrmCHBatch::optAllChannels]->click();
  EXPECT_FALSE(form.Text1[FrmCHBatch::txtLastChannel]->isEnabled());

  QWidget *offsetInputs[] = {form.Text2[BoxOffset], form.Option4[FrmCHBatch::optOffsetAdded],
                             form.Option4[FrmCHBatch::optOffsetSubtracted]};
  QWidget *startInputs[] = {form.Text2[BoxTxStart], form.Text2[BoxTxStep],
                            form.Option5[FrmCHBatch::optTxUp], form.Option5[FrmCHBatch::optTxDown]};
  // The order 1, 2, 0 matters. Choice 0 is the one at opening, so starting with it would test no
  // change; coming last, it shows that inputs enabled by the other two choices are greyed again.
  const struct {
    int option;
    bool offset;
    bool start;
  } rules[] = {{1, true, false}, {2, false, true}, {0, false, false}};
  for (const auto &r : rules) {
    form.Option3[r.option]->click();
    for (QWidget *w : offsetInputs)
      EXPECT_EQ(w->isEnabled(), r.offset) << r.option << " " << w->objectName().toStdString();
    for (QWidget *w : startInputs)
      EXPECT_EQ(w->isEnabled(), r.start) << r.option << " " << w->objectName().toStdString();
  }

  form.Option6[FrmCHBatch::optNumberedName]->click();
  EXPECT_EQ(notAll({form.Text2[BoxStartId], form.Text2[BoxIdStep],
                    form.Option7[FrmCHBatch::optIdUp], form.Option7[FrmCHBatch::optIdDown]},
                   true),
            "");
  // The name text is needed by both rules, as the whole name or as the part before the number, so
  // it stays enabled through both clicks while the number inputs change.
  EXPECT_TRUE(form.Text2[BoxNamePrefix]->isEnabled());
  form.Option6[FrmCHBatch::optFixedName]->click();
  EXPECT_FALSE(form.Text2[BoxStartId]->isEnabled());
  EXPECT_TRUE(form.Text2[BoxNamePrefix]->isEnabled());
}

// Qt's auto-exclusive radio buttons exclude each other among all siblings of one parent. Several
// option groups share a page, so without a grouping of their own a choice in one would clear the
// choice in another.
TEST_F(FrmCHBatchTest, EveryOptionGroupKeepsItsOwnChoice) {
  FrmCHBatch form;
  show(form);
  // Space on the chosen option of a group leaves it chosen.
  for (OptionButton *chosen :
       {form.Option1[FrmCHBatch::optAllChannels], form.Option2[FrmCHBatch::optRxUp],
        form.Option6[FrmCHBatch::optFixedName]}) {
    chosen->setFocus();
    settle();
    // Space toggles a check box, but on a chosen option it must do nothing; a group left without a
    // choice would give Apply no rule to follow.
    QTest::keyClick(chosen, Qt::Key_Space);
    EXPECT_TRUE(chosen->Value()) << chosen->objectName().toStdString();
  }
  // A choice in one group leaves the choices of the others.
  for (OptionButton *choice :
       {form.Option1[FrmCHBatch::optChannelRange], form.Option3[FrmCHBatch::optTxByStart],
        form.Option6[FrmCHBatch::optNumberedName]})
    QTest::mouseClick(choice, Qt::LeftButton);
  // The list mixes the three groups just clicked, now on another option, with groups nobody
  // touched, which must still be on their first one.
  for (OptionButton *chosen :
       {form.Option1[FrmCHBatch::optChannelRange], form.Option2[FrmCHBatch::optRxUp],
        form.Option3[FrmCHBatch::optTxByStart], form.Option4[FrmCHBatch::optOffsetAdded],
        form.Option5[FrmCHBatch::optTxUp], form.Option6[FrmCHBatch::optNumberedName],
        form.Option7[FrmCHBatch::optIdUp], form.Option9[FrmCHBatch::optDecodeUp],
        form.Option10[FrmCHBatch::optEncodeUp]})
    EXPECT_TRUE(chosen->Value()) << chosen->objectName().toStdString();
}

TEST_F(FrmCHBatchTest, RandomAndEncodeEqualsDecodeGreyTheToneInputs) {
  FrmCHBatch form;
  // A tone and an interval other than those at opening are set first, so that a reset to the
  // defaults while greyed would be noticed.
  form.Combo1[FrmCHBatch::cboDecodeTone]->setListIndex(7);
  form.Text2[BoxDecodeInterval]->setText(QStringLiteral("3"));
  form.Check3[FrmCHBatch::chkDecodeRandom]->click();
  EXPECT_EQ(notAll({form.Combo1[FrmCHBatch::cboDecodeTone], form.Text2[BoxDecodeInterval],
                    form.Option9[FrmCHBatch::optDecodeUp], form.Option9[FrmCHBatch::optDecodeDown]},
                   false),
            "");
  form.Check3[FrmCHBatch::chkDecodeRandom]->click();
  EXPECT_TRUE(form.Combo1[FrmCHBatch::cboDecodeTone]->isEnabled());
  EXPECT_TRUE(form.Option9[FrmCHBatch::optDecodeDown]->isEnabled());
  EXPECT_EQ(form.Combo1[FrmCHBatch::cboDecodeTone]->ListIndex(), 7) << "greying changes no value";
  EXPECT_EQ(form.Text2[BoxDecodeInterval]->text(), "3");

  // Encode random on while encode follows decode, then encode follows decode
  // off: the random box comes back, the encode inputs stay greyed.
  form.Check3[FrmCHBatch::chkEncodeRandom]->setValue(1);
  form.Check3[FrmCHBatch::chkEncodeEqualsDecode]->click();
  EXPECT_EQ(form.Check3[FrmCHBatch::chkEncodeEqualsDecode]->Value(), 0);
  EXPECT_TRUE(form.Check3[FrmCHBatch::chkEncodeRandom]->isEnabled());
  // The encode inputs need both boxes off. Here encode no longer equals decode but random is still
  // on, so the random box opens and the inputs wait for the click that clears it.
  EXPECT_FALSE(form.Combo1[FrmCHBatch::cboEncodeTone]->isEnabled());
  EXPECT_FALSE(form.Text2[BoxEncodeInterval]->isEnabled());
  EXPECT_FALSE(form.Option10[FrmCHBatch::optEncodeDown]->isEnabled());
  form.Check3[FrmCHBatch::chkEncodeRandom]->click();
  EXPECT_TRUE(form.Combo1[FrmCHBatch::cboEncodeTone]->isEnabled());
  EXPECT_TRUE(form.Option10[FrmCHBatch::optEncodeDown]->isEnabled());
  // Switching back on greys the random box together with the inputs, whatever the random box
  // holds.
  form.Check3[FrmCHBatch::chkEncodeEqualsDecode]->click();
  EXPECT_FALSE(form.Check3[FrmCHBatch::chkEncodeRandom]->isEnabled());
  EXPECT_FALSE(form.Combo1[FrmCHBatch::cboEncodeTone]->isEnabled());
}

TEST_F(FrmCHBatchTest, SignallingAndReverseRules) {
  FrmCHBatch form;
  // Index 1 opens the DTMF memories and nothing else; going back to index 0 closes them again.
  form.Combo1[FrmCHBatch::cboSignalling]->setListIndex(1); // DTMF
  EXPECT_TRUE(form.Combo1[FrmCHBatch::cboDtmfMemory]->isEnabled());
  EXPECT_FALSE(form.Combo1[FrmCHBatch::cboTwoToneEntry]->isEnabled());
  EXPECT_FALSE(form.Combo1[FrmCHBatch::cboFiveToneEntry]->isEnabled());
  form.Combo1[FrmCHBatch::cboSignalling]->setListIndex(0);
  EXPECT_FALSE(form.Combo1[FrmCHBatch::cboDtmfMemory]->isEnabled());

  CheckBox *reverse = form.Check1[CheckReverse];
  CheckBox *talkAround = form.Check1[CheckTalkAround];
  // Reverse and talk-around exclude each other: switching one on clears the other. They are not an
  // option pair, though, because both may be off, as the last click on talk-around shows.
  talkAround->click();
  reverse->click();
  EXPECT_EQ(reverse->Value(), 1);
  EXPECT_EQ(talkAround->Value(), 0);
  talkAround->click();
  EXPECT_EQ(talkAround->Value(), 1);
  EXPECT_EQ(reverse->Value(), 0);
  talkAround->click();
  EXPECT_EQ(talkAround->Value(), 0);
  EXPECT_EQ(reverse->Value(), 0) << "clearing changes nothing else";
}

// ---- Keys and boxes ------------------------------------------------------------------

TEST_F(FrmCHBatchTest, BoxesTakeTheirCharactersOnly) {
  FrmCHBatch form;
  show(form);
  form.Option1[FrmCHBatch::optChannelRange]->click();
  TextBox *first = form.Text1[FrmCHBatch::txtFirstChannel];
  first->setFocus();
  settle();
  // Each key is filtered as it arrives. The focus has selected the "1", so the accepted 2 replaces
  // it, and the letters before and after it leave no trace.
  QTest::keyClicks(first, QStringLiteral("a2x"));
  EXPECT_EQ(first->text(), "2") << "letters are refused, the selected text replaced";
  QTest::keyClick(first, Qt::Key_Backspace);
  EXPECT_EQ(first->text(), "1") << "an emptied range box holds 1";
  first->selectAll();
  // The limit acts while typing: 2 and 20 are within range, and the last 0 makes 200, which
  // becomes 199 without Enter or leaving the box.
  QTest::keyClicks(first, QStringLiteral("200"));
  EXPECT_EQ(first->text(), "199");
  QTest::keyClick(first, Qt::Key_Return);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), form.Text1[FrmCHBatch::txtLastChannel])
      << "Enter moves on";

  TextBox *step = form.Text2[BoxRxStep];
  step->setFocus();
  settle();
  // 1001 is cut to 1000 at the last digit, so the step has an upper limit during typing too.
  QTest::keyClicks(step, QStringLiteral("1001"));
  EXPECT_EQ(step->text(), "1000");
  step->selectAll();
  // The 12.5 stays as typed here. Bringing a step onto the raster belongs to Apply, which turns
  // 12.3 into 10 in a later test.
  QTest::keyClicks(step, QStringLiteral("12.5k"));
  EXPECT_EQ(step->text(), "12.5");

  TextBox *name = form.Text2[BoxNamePrefix];
  name->setFocus();
  settle();
  QTest::keyClicks(name, QStringLiteral("Ch 1-"));
  // Built by hand to carry the accented letter as the event's text, the way a keyboard layout
  // delivers it. The name box must refuse it like the space and the hyphen before it, which leaves
  // "Ch1".
  QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
  QApplication::sendEvent(name, &accented);
  EXPECT_EQ(name->text(), "Ch1");

  TextBox *tone = form.Text3;
  tone->setFocus();
  settle();
  QTest::keyClicks(tone, QStringLiteral("1a0.5-"));
  EXPECT_EQ(tone->text(), "10.5");
}

// Pasted text arrives in one piece and not as key presses, so the key filter alone would not catch
// it. Each box must apply its own character set to the clipboard as well.
TEST_F(FrmCHBatchTest, TheContextMenusPasteTakesEachBoxsCharacters) {
  FrmCHBatch form;
  show(form);
  // Controls in hidden rows or greyed boxes cannot take the focus, so the items of the tested
  // boxes are switched on and the range option is chosen before the loop.
  onlyItems(form, {BatchRxFreq, BatchName, BatchCustomCtcss});
  form.Option1[FrmCHBatch::optChannelRange]->click();
  // Unfitting characters are dropped one by one and the rest is joined, not read as a number:
  // "1e1" becomes 11 and not 10, and "+1e45.5" becomes 145.5.
  const struct {
    TextBox *box;
    QString clipboard;
    const char *kept;
  } cases[] = {
      {form.Text2[BoxNamePrefix], QStringLiteral("A~\\é你 "), "A"},
      {form.Text1[FrmCHBatch::txtFirstChannel], QStringLiteral("-1x0"), "10"},
      {form.Text1[FrmCHBatch::txtLastChannel], QStringLiteral("1e1"), "11"},
      {form.Text2[BoxRxStart], QStringLiteral("+1e45.5"), "145.5"},
      {form.Text3, QStringLiteral("1e2"), "12"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    c.box->setFocus(); // as the right button's press gives it: all selected
    settle();
    ASSERT_TRUE(c.box->hasFocus());
    EXPECT_FALSE(testsupport::pasteThroughContextMenu(c.box, c.clipboard).isEmpty());
    EXPECT_EQ(c.box->text(), QString::fromUtf8(c.kept));
  }
  QTest::mouseClick(form.CommandApply, Qt::LeftButton);
  ASSERT_NE(channel(10), nullptr);
  // The stored name is filled with spaces up to six characters, and raw() shows them. The range
  // pasted above is 10 to 11, so channel 12 must not appear.
  EXPECT_EQ(channel(10)->Name.raw(), "A     ");
  EXPECT_EQ(rxOf(10), "145.50000");
  EXPECT_EQ(channel(12), nullptr);
}

TEST_F(FrmCHBatchTest, EnterNormalisesTheBoxAndMovesOn) {
  FrmCHBatch form;
  show(form);
  TextBox *start = form.Text2[BoxRxStart];
  start->setFocus();
  settle();
  // The 1.3 kHz above 431 MHz are cut off, not rounded up to the nearer 2.5 kHz. Enter does this
  // before the focus moves, so the box is checked without waiting for events.
  QTest::keyClicks(start, QStringLiteral("431.0013"));
  QTest::keyClick(start, Qt::Key_Return);
  EXPECT_EQ(start->text(), "431.00000");
  settle();
  EXPECT_EQ(QApplication::focusWidget(), form.Text2[BoxRxStep]);

  // Leaving a box normalises it too; the ID step follows the start ID's length.
  form.Option6[FrmCHBatch::optNumberedName]->click();
  // The start ID has one digit, so the step may have one too: 12 is cut to its first digit, 1. The
  // cut happens when the focus goes to another box, not while the second digit is typed.
  form.Text2[BoxStartId]->setText(QStringLiteral("5"));
  form.Text2[BoxIdStep]->setFocus();
  settle();
  QTest::keyClicks(form.Text2[BoxIdStep], QStringLiteral("12"));
  form.Text2[BoxNamePrefix]->setFocus();
  settle();
  EXPECT_EQ(form.Text2[BoxIdStep]->text(), "1");

  form.Text3->setFocus();
  settle();
  // The box lets 254.2 be typed, since each character is allowed, but Enter does not accept the
  // value and puts 151.1 in its place.
  QTest::keyClicks(form.Text3, QStringLiteral("254.2"));
  QTest::keyClick(form.Text3, Qt::Key_Return);
  settle();
  EXPECT_EQ(form.Text3->text(), "151.1");
  EXPECT_NE(QApplication::focusWidget(), form.Text3);
}

// ---- Apply and Close -------------------------------------------------------------------

TEST_F(FrmCHBatchTest, ApplyGeneratesTheRangeAndStaysOpenWithTheNormalisedValues) {
  FrmCHBatch form;
  show(form);
  onlyItems(form, {BatchRxFreq, BatchName, BatchSpacing});
  form.Option1[FrmCHBatch::optChannelRange]->click();
  // The range is given backwards on purpose. Apply works on channels 5 to 10 all the same,
  // numbering from the lower end, and leaves the two boxes as they were typed.
  form.Text1[FrmCHBatch::txtFirstChannel]->setText(QStringLiteral("10"));
  form.Text1[FrmCHBatch::txtLastChannel]->setText(QStringLiteral("5"));
  form.Text2[BoxRxStart]->setText(QStringLiteral("145.00625")); // every digit kept on a new channel
  form.Text2[BoxRxStep]->setText(QStringLiteral("12.3"));       // 10 kHz on the raster
  // Prefix and number together would be seven characters, and a name holds six. The prefix gives
  // way, not the number: "CHAN" and "001" make "CHA001".
  form.Text2[BoxNamePrefix]->setText(QStringLiteral("CHAN"));
  form.Option6[FrmCHBatch::optNumberedName]->click();
  form.Text2[BoxStartId]->setText(QStringLiteral("001"));
  form.Text2[BoxIdStep]->setText(QStringLiteral("1"));
  form.Combo1[FrmCHBatch::cboSpacing]->setListIndex(2); // "12.5KHz"

  QTest::mouseClick(form.CommandApply, Qt::LeftButton);
  EXPECT_TRUE(form.isVisible()) << "Apply leaves the dialog open";
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(form.Text2[BoxRxStep]->text(), "10");
  EXPECT_EQ(form.Text2[BoxRxStart]->text(), "145.00625");
  EXPECT_EQ(form.Text1[FrmCHBatch::txtFirstChannel]->text(), "10");
  EXPECT_EQ(form.Text1[FrmCHBatch::txtLastChannel]->text(), "5");

  // 10 kHz steps from a 6.25 kHz point: what leaves both rasters goes down onto
  // the 2.5 kHz one.
  const char *rx[] = {"145.00625", "145.01500", "145.02500", "145.03500", "145.04500", "145.05625"};
  for (int n = 5; n <= 10; ++n) {
    ASSERT_NE(channel(n), nullptr) << n;
    EXPECT_EQ(rxOf(n), rx[n - 5]) << n;
    // Channel 5 is the first of the range and gets start ID 1, so n - 4 gives 1 to 6. The three
    // places keep the leading zeros typed in "001".
    EXPECT_EQ(channel(n)->Name.asciiText(),
              QStringLiteral("CHA%1").arg(n - 4, 3, 10, QLatin1Char('0')))
        << n;
    // The list position is not the stored value: position 2, 12.5 kHz, is stored as 1, and
    // position 1, 20 kHz, as 2.
    EXPECT_EQ(channel(n)->Bandwidth, 1) << "12.5 kHz as the channel dialog and grid read it";
  }
  // The neighbours on both sides must stay absent, which guards against a range that is one
  // channel too long.
  EXPECT_EQ(channel(4), nullptr);
  EXPECT_EQ(channel(11), nullptr);

  // 20 kHz spacing, applied again from the open dialog.
  form.Combo1[FrmCHBatch::cboSpacing]->setListIndex(1);
  form.CommandApply->click();
  EXPECT_EQ(channel(7)->Bandwidth, 2);
  EXPECT_EQ(redraws, 2);

  QTest::mouseClick(form.CommandClose, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(FrmCHBatchTest, SameAsRxMakesASimplexChannelWhateverItsReceiveFrequency) {
  // Band plan 0 receives up to 510 MHz and transmits up to 480 MHz.
  const struct {
    // Each case starts from an empty list and a new form. With the transmit item on, the old split
    // must vanish: direction 0 and a zero offset, even at 500 MHz where a transmit frequency would
    // lie above the band.
    const char *description;
    bool transmitItem;    // item 1 on with "Same as RX"
    const char *existing; // the channel before, with a split of +5 MHz; nothing: none
    const char *rxStart;
    const char *rx;
    int shiftDir;
    const char *offset;
  } cases[] = {
      {"new channel receiving above 480", true, nullptr, "500", "500.00000", 0, "000000000"},
      {"split channel moved above 480", true, "470", "500", "500.00000", 0, "000000000"},
      {"split channel inside the transmit band", true, "430", "440", "440.00000", 0, "000000000"},
      {"receive item alone keeps the split within the band", false, "470", "500", "500.00000", 1,
       "002000000"},
  };
  for (const auto &c : cases) {
    state().WorkingData.ChannelCount = 0;
    state().BandPlanIndex = 0;
    state().BandPlanText = BandPlanTextOf(0);
    // The parsed plan is separate state, so setting the index and the text is not enough: the
    // limits that Apply checks against follow from this call.
    ASSERT_TRUE(ParseBandPlan());
    ASSERT_TRUE(NewChannelAt(2, "431"));
    if (c.existing) {
      ASSERT_TRUE(NewChannelAt(4, c.existing));
      // Slot 4 is channel 3. Direction 2 adds the offset, and offsets are stored in steps of 10
      // Hz, so "000500000" is 5 MHz.
      channel(3)->ShiftDir = 2;
      channel(3)->Offset.assign("000500000");
    }
    FrmCHBatch form;
    show(form);
    if (c.transmitItem)
      onlyItems(form, {BatchRxFreq, BatchTxFreq});
    else
      onlyItems(form, {BatchRxFreq});
    QTest::mouseClick(form.Option1[FrmCHBatch::optChannelRange], Qt::LeftButton);
    form.Text1[FrmCHBatch::txtFirstChannel]->setText(QStringLiteral("3"));
    form.Text1[FrmCHBatch::txtLastChannel]->setText(QStringLiteral("3"));
    form.Text2[BoxRxStart]->setText(QString::fromLatin1(c.rxStart));
    QTest::mouseClick(form.Option3[FrmCHBatch::optTxSameAsRx], Qt::LeftButton);
    QTest::mouseClick(form.CommandApply, Qt::LeftButton);
    const ChannelRecord *r = channel(3);
    ASSERT_NE(r, nullptr) << c.description;
    EXPECT_EQ(rxOf(3), c.rx) << c.description;
    // In the last case the old split would transmit on 505 MHz, above the limit of 480. Transmit
    // is pulled to the limit, so the split becomes 20 MHz downwards: direction 1 and "002000000".
    // The two earlier cases with a split end at 0 because their transmit item is on.
    EXPECT_EQ(r->ShiftDir, c.shiftDir) << c.description;
    EXPECT_EQ(r->Offset.text(), c.offset) << c.description;
    // Bringing the transmit side into line must happen without a message to the user.
    EXPECT_TRUE(install.box.texts().isEmpty()) << c.description;
  }
}

TEST_F(FrmCHBatchTest, NothingTypedCanOverflowTheTransmitArithmetic) {
  ASSERT_TRUE(NewChannelAt(2, "431"));
  FrmCHBatch form;
  onlyItems(form, {BatchTxFreq});
  form.Option3[FrmCHBatch::optTxByOffset]->click();
  form.Text2[BoxOffset]->setText(
      QStringLiteral("99999999")); // 8 characters, the most the box takes
  form.CommandApply_Click();
  // Two limits act one after the other. The typed offset is first cut to 288 MHz in the box; 431
  // plus 288 is 719 MHz, still above the band, so transmit is held at 432 and the record gets the
  // remaining 1 MHz with direction 2.
  EXPECT_EQ(form.Text2[BoxOffset]->text(), "288.00000") << "cut to the span of the transmit bands";
  const ChannelRecord *r = channel(1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->ShiftDir, 2);
  EXPECT_EQ(StoredOffsetToText(r->Offset.asciiText()), "1.00000") << "tx at the top, 432 MHz";
}

TEST_F(FrmCHBatchTest, ClearingOutsideAnEmptyRangeKeepsOneChannelAndSaysSo) {
  // Slots 3 and 4 are channels 2 and 3, both outside the range 50 to 60 used below. PL1 is a
  // special slot, added to see that clearing leaves it alone.
  for (const int slot : {3, 4, kSlotPL1})
    ASSERT_TRUE(NewChannelAt(slot, "431"));
  FrmCHBatch form;
  onlyItems(form, {BatchPower});
  form.Option1[FrmCHBatch::optChannelRange]->click();
  form.Text1[FrmCHBatch::txtFirstChannel]->setText(QStringLiteral("50"));
  form.Text1[FrmCHBatch::txtLastChannel]->setText(QStringLiteral("60"));
  form.Check4->click();
  form.CommandApply_Click();
  EXPECT_EQ(install.box.shown().size(), 1u);
  // Clearing all outside the range would leave no memory channel, so one is kept and a single
  // message box reports it. PL1 does not count as that one channel.
  EXPECT_EQ(CountMemoryChannels(), 1);
  EXPECT_GE(FindChannelIndex(kSlotPL1), 0);
}

TEST_F(FrmCHBatchTest, EscapeAndTheTitleBarCloseEndTheDialogAsClose) {
  // A new form for each way of closing, so the second pass starts from an open dialog. Both ways
  // must end as the Close button does, with the window gone.
  for (const bool escape : {true, false}) {
    FrmCHBatch form;
    show(form);
    if (escape)
      QTest::keyClick(&form, Qt::Key_Escape);
    else
      form.close();
    EXPECT_FALSE(form.isVisible()) << (escape ? "Escape" : "title-bar close");
  }
}
