#include "platform/launcher.h"
#include "platform/msgbox.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptedMessageBox, AnswersFromItsQueueThenWithTheFirstButton) {
  ScriptedMessageBox box;
  box.answer(MsgResult::No);
  box.answer(MsgResult::Cancel);
  EXPECT_EQ(showMessage("one", MsgButtons::YesNoCancel, MsgIcon::Question), MsgResult::No);
  EXPECT_EQ(showMessage("two", MsgButtons::OkCancel), MsgResult::Cancel);

  // Both queued answers are used up by now, so these five calls get the default for their button
  // set.
  const std::pair<MsgButtons, MsgResult> firstButtons[] = {
      {MsgButtons::Ok, MsgResult::Ok},
      {MsgButtons::OkCancel, MsgResult::Ok},
      {MsgButtons::YesNoCancel, MsgResult::Yes},
      {MsgButtons::YesNo, MsgResult::Yes},
      {MsgButtons::RetryCancel, MsgResult::Retry},
  };
  for (const auto &[buttons, result] : firstButtons)
    EXPECT_EQ(showMessage("default", buttons), result);

  // Two queued answers and five defaults; answering from the queue does not keep a call out of the
  // record.
  ASSERT_EQ(box.shown().size(), 7u);
  EXPECT_EQ(box.shown()[0].text, "one");
  EXPECT_EQ(box.shown()[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(box.shown()[0].icon, MsgIcon::Question);
  EXPECT_EQ(box.shown()[0].title, "KT_36");
  EXPECT_EQ(box.texts().mid(0, 3), (QStringList{"one", "two", "default"}));
  box.clear();
  EXPECT_TRUE(box.shown().empty());
}

TEST(ScriptedMessageBox, InstallsItselfAndCountsAsUpWhileShown) {
  // Any installed service is reached through messageBox(), which counts the
  // box as up while it is shown.
  struct Watching : MessageBoxService {
    MsgResult show(const QString &, MsgButtons, MsgIcon, const QString &) override {
      // The flag is read from inside show(), the one moment at which the box counts as up.
      upWhileShown = messageBoxIsUp();
      return MsgResult::Cancel;
    }
    bool upWhileShown = false;
  } watching;
  {
    ScriptedMessageBox box;
    messageBox().show("through the service", MsgButtons::Ok, MsgIcon::Critical, "Other");
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].title, "Other");
    EXPECT_EQ(box.shown()[0].icon, MsgIcon::Critical);
    // Takes over from the scripted box while that is still alive; watching is declared outside the
    // block, so it outlives its time as the service.
    setMessageBoxService(&watching);
    // Cancel shows that watching answered: the scripted box, with nothing queued, would have given
    // Ok for these buttons.
    EXPECT_EQ(showMessage("watched", MsgButtons::OkCancel), MsgResult::Cancel);
    EXPECT_TRUE(watching.upWhileShown);
    setMessageBoxService(nullptr);
  }
  EXPECT_FALSE(messageBoxIsUp());
}

TEST(RecordingLauncher, RecordsInsteadOfStarting) {
  // Kept to check at the end that the launcher in place before is back once the recording one is
  // destroyed.
  ProcessLauncher *real = &processLauncher();
  {
    RecordingLauncher launcher;
    EXPECT_EQ(&processLauncher(), &launcher);
    EXPECT_TRUE(processLauncher().startDetached("/opt/V200/kt36", {"-a", "b c"}));
    launcher.startSucceeds = false;
    EXPECT_FALSE(processLauncher().startDetached("/opt/V300/kt36"));
    // Only sets a flag here, so the test runs on.
    processLauncher().endThisProcess();
    EXPECT_TRUE(launcher.ended);
    EXPECT_EQ(launcher.started, (std::vector<QString>{"/opt/V200/kt36", "/opt/V300/kt36"}));
    // The failed start is recorded as well, and a call without arguments still adds an entry, so
    // both lists keep matching indexes.
    ASSERT_EQ(launcher.startedArguments.size(), 2u);
    EXPECT_EQ(launcher.startedArguments[0], (QStringList{"-a", "b c"}));
  }
  EXPECT_EQ(&processLauncher(), real);
}

} // namespace
