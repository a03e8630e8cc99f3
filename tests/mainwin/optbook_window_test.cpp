// The function options and the communication book through the real main
// window: opened from the tree and the menu with the program's own dialogs,
// worked as a user works them, and saved with the program's save.

#include "tests/mainwin/windowfixture.h"

#include "settings/FrmCommuBook.h"
#include "settings/FrmOption.h"
#include "settings/commbook_file.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>

namespace kt36::mainwin {
namespace {

class OptionsAndBookWindowTest : public testing::WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (HasFatalFailure())
      return;
    RegisterProgramDialogs();
    load();
    showActive(900, 600);
  }

  // Works the dialog of type Form once it is up; `open` opens it and returns
  // when it has closed. False when no such dialog came up.
  template <class Form>
  bool work(const std::function<void()> &open, std::function<void(Form &)> act) {
    bool worked = false;
    QTimer::singleShot(0, [&] {
      if (auto *form = qobject_cast<Form *>(QApplication::activeModalWidget())) {
        worked = true;
        act(*form);
      }
    });
    open();
    return worked;
  }
};

BookEntryType entry(int index, const std::string &callId, const std::string &name) {
  BookEntryType e;
  e.Index = static_cast<int16>(index);
  e.CallId.assign(callId.size() < 5 ? callId + std::string(1, '\0') : callId);
  e.Name.assign(name.size() < 6 ? name + std::string(1, '\0') : name);
  return e;
}

TEST_F(OptionsAndBookWindowTest, ABookImportedFromTheTreeIsSavedSorted) {
  CommBookArray file{};
  for (int a = 0; a < kCommBookEntries; ++a)
    file[static_cast<std::size_t>(a)] = entry(a, "", "");
  file[0] = entry(0, "300", "C");
  file[1] = entry(1, "12", "B");
  file[2] = entry(2, "12345", "A");
  file[3] = entry(3, "", "EMPTY");
  dir.write(QStringLiteral("unsorted.cb"), commBookFileBytes(file));
  fileDialog.answer(dir.file(QStringLiteral("unsorted.cb")));

  ASSERT_TRUE(work<FrmCommuBook>([&] { w->tvTreeView_NodeClick(QStringLiteral("N8")); },
                                 [](FrmCommuBook &form) {
                                   form.CommandInput->click();
                                   form.CommandOK->click();
                                 }));
  EXPECT_TRUE(boxes.texts().isEmpty());
  EXPECT_TRUE(IsDataChanged());

  fileDialog.answer(dir.file(QStringLiteral("saved.dat")));
  ASSERT_TRUE(w->mnuFileSaveAs_Click());
  const QByteArray dat = dir.read(QStringLiteral("saved.dat"));
  ASSERT_EQ(dat.size(), kDatFileSize);
  const CommBookArray saved = decodeDataFile(dat).CommBook;
  // Character by character from the left, every digit before the end of an
  // ID: 12345 before 12 before 300, the empty ID last.
  const char *order[] = {"12345", "12", "300", ""};
  const char *names[] = {"A", "B", "C", "EMPTY"};
  for (int a = 0; a < 4; ++a) {
    const auto &e = saved[static_cast<std::size_t>(a)];
    EXPECT_EQ(e.CallId.text(), order[a]) << a;
    EXPECT_EQ(e.Name.text(), names[a]) << a;
  }
  for (int a = 0; a < kCommBookEntries; ++a)
    EXPECT_EQ(saved[static_cast<std::size_t>(a)].Index, a);
}

TEST_F(OptionsAndBookWindowTest, TheOptionsFromTheMenuAndTheTreeRebuildTheTreeOnOK) {
  ASSERT_TRUE(work<FrmOption>([&] { w->MnuViewSetMode->trigger(); },
                              [](FrmOption &form) {
                                form.Combo1[FrmOption::cboTot]->setListIndex(3); // TOT 30 s
                                form.CommandOK->click();
                              }));
  EXPECT_EQ(state().WorkingData.RadioSettings.OptionData.Tot, 3);
  // The tree was built anew and still leads to the dialogs.
  EXPECT_NE(w->tvTreeView->node(QStringLiteral("N4")), nullptr);
  EXPECT_NE(w->tvTreeView->node(QStringLiteral("N8")), nullptr);

  ASSERT_TRUE(work<FrmOption>([&] { w->tvTreeView_NodeClick(QStringLiteral("N4")); },
                              [](FrmOption &form) {
                                EXPECT_EQ(form.Combo1[FrmOption::cboTot]->ListIndex(), 3);
                                form.Combo1[FrmOption::cboTot]->setListIndex(5);
                                form.CommandCancel->click();
                              }));
  EXPECT_EQ(state().WorkingData.RadioSettings.OptionData.Tot, 3);
}

} // namespace
} // namespace kt36::mainwin
