// The communication book: its grid editor, the *.cb file and the dialog's
// commit and sort.

#include "settings/FrmCommuBook.h"
#include "settings/commbook_edit.h"
#include "settings/commbook_file.h"

#include "core/datafiles.h"
#include "core/defaults.h"
#include "core/messages.h"
#include "core/state.h"
#include "platform/filedialog.h"
#include "tests/core/installfolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace kt36 {
namespace {

const std::string kNul(1, '\0');

CommBookArray &book() {
  return state().WorkingData.CommBook;
}

// An entry as stored: call ID and name given with all their characters.
BookEntryType stored(int index, const std::string &callId, const std::string &name) {
  BookEntryType e;
  e.Index = static_cast<int16>(index);
  std::copy_n(callId.begin(), std::min<std::size_t>(callId.size(), 5), e.CallId.bytes.begin());
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 6), e.Name.bytes.begin());
  return e;
}

// ---- Storing the editor's text ------------------------------------------------------------

TEST(BookCell, TheEditorsTextIsStoredInTheFieldsForms) {
  const struct {
    int col;
    const char *typed;
    std::string field; // all its characters afterwards
    const char *shown;
  } cases[] = {
      {1, "", kNul + kNul + "   ", ""},
      {1, "  ", kNul + kNul + "   ", ""},
      {1, "12", "12" + kNul + "  ", "12"},
      {1, "1234", "1234" + kNul, "1234"},
      {1, "12345", "12345", "12345"},
      {1, "1234567", "12345", "12345"},
      {2, "", kNul + "     ", ""},
      {2, "ABC", "ABC" + kNul + "  ", "ABC"},
      {2, "A B ", "A B" + kNul + "  ", "A B"},
      {2, "ABCDE", "ABCDE" + kNul, "ABCDE"},
      {2, "ABCDEF", "ABCDEF", "ABCDEF"},
      {2, "ABCDEFGH", "ABCDEF", "ABCDEF"},
  };
  for (const auto &c : cases) {
    BookEntryType e = stored(0, kNul + "    ", kNul + "     ");
    const QString shown = storeBookCell(e, c.col, QLatin1String(c.typed));
    const std::string field = c.col == 1 ? e.CallId.raw() : e.Name.raw();
    EXPECT_EQ(field, c.field) << "column " << c.col << " '" << c.typed << "'";
    EXPECT_EQ(shown, QLatin1String(c.shown)) << "column " << c.col << " '" << c.typed << "'";
  }
  // The number column stores nothing.
  BookEntryType e = stored(0, "1", "N");
  const BookEntryType before = e;
  storeBookCell(e, 0, QStringLiteral("7"));
  EXPECT_EQ(e, before);
}

TEST(BookCell, EachColumnTakesItsOwnCharacters) {
  const struct {
    int col;
    char16_t in;
    char16_t out; // 0: dropped
  } cases[] = {{1, u'7', u'7'}, {1, u'a', 0},    {1, u' ', 0},    {1, u'#', 0},    {2, u'a', u'A'},
               {2, u'z', u'Z'}, {2, u'Q', u'Q'}, {2, u'5', u'5'}, {2, u' ', u' '}, {2, u'\\', 0},
               {2, u'~', 0},    {2, u'-', 0},    {2, u'é', 0},    {0, u'1', 0}};
  for (const auto &c : cases)
    EXPECT_EQ(bookEditorChar(c.col, QChar(c.in)), c.out ? QChar(c.out) : QChar())
        << "column " << c.col << " " << static_cast<int>(c.in);
}

// ---- The *.cb file ------------------------------------------------------------------------

// A book in every form a field can take: the defaults, the editor's empty
// and short forms, full fields, blanks inside.
CommBookArray bookOfEveryForm() {
  CommBookArray b;
  for (int a = 0; a < 128; ++a)
    b[static_cast<std::size_t>(a)] = stored(a, kNul + "    ", kNul + "     ");
  b[1] = stored(1, kNul + kNul + "   ", kNul + "     ");
  b[2] = stored(2, "12" + kNul + "  ", "ABC" + kNul + "  ");
  b[3] = stored(3, "12345", "ABCDEF");
  b[4] = stored(4, "1 3" + kNul + " ", "A B" + kNul + "  ");
  b[5] = stored(5, "99   ", "ZZ    ");
  b[127] = stored(127, "00000", "LAST" + kNul + " ");
  return b;
}

TEST(CommBookFile, ABookGoesToItsBytesAndBackUnchanged) {
  const CommBookArray b = bookOfEveryForm();
  const QByteArray bytes = commBookFileBytes(b);
  ASSERT_EQ(bytes.size(), kCommBookFileSize);
  // Entry 2 at byte 26: Index 2 little-endian, then the ten characters.
  EXPECT_EQ(bytes.mid(26, 13), QByteArray("\x02\x00"
                                          "12\x00  "
                                          "ABC\x00  ",
                                          13));
  const auto back = commBookFromFileBytes(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, b);
  EXPECT_EQ(commBookFileBytes(*back), bytes);
}

TEST(CommBookFile, AForeignFileIsMadeSafe) {
  CommBookArray b = bookOfEveryForm();
  // Indexes of another program, and call IDs holding what no ID holds.
  b[0].Index = 30000;
  b[1].Index = -1;
  b[2].Index = 5;
  b[3] = stored(3,
                "1A2\xff"
                "3",
                "NAME");
  b[4] = stored(4, "x" + kNul + "   ", "N2");
  QByteArray bytes = commBookFileBytes(b);
  bytes += QByteArray(100, 'T'); // a tail the file may carry
  const auto read = commBookFromFileBytes(bytes);
  ASSERT_TRUE(read.has_value());
  for (int a = 0; a < 128; ++a)
    EXPECT_EQ((*read)[static_cast<std::size_t>(a)].Index, a);
  EXPECT_EQ((*read)[3].CallId.raw(), "123  ");
  EXPECT_EQ((*read)[3].Name.raw(), std::string("NAME\0\0", 6));
  EXPECT_EQ((*read)[4].CallId.raw(), kNul + "    ");
  EXPECT_EQ((*read)[2].CallId, b[2].CallId);
  // Too short: nothing.
  EXPECT_FALSE(commBookFromFileBytes(bytes.left(kCommBookFileSize - 1)).has_value());
  EXPECT_FALSE(commBookFromFileBytes(QByteArray()).has_value());
}

// ---- The dialog ---------------------------------------------------------------------------

class CommBookDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetAllDefaults();
    SetCommBookDefaults();
  }
  static void showActive(FrmCommuBook &form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  // Clicks a grid cell as the user does.
  static void clickCell(FrmCommuBook &form, int row, int col) {
    platform::FlexGrid *grid = form.MSFlexGrid1;
    grid->showCell(row, col);
    const QRect cell = grid->cellRect(row, col);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->viewport()->mapFrom(grid, cell.center()));
  }
  QString file(const char *name) const { return install.file(QLatin1String(name)); }
  void writeFile(const char *name, const QByteArray &bytes) const {
    install.write(QLatin1String(name), bytes);
  }

  installtest::InstallFolder install;
  platform::ScriptedFileDialog files;
};

TEST_F(CommBookDialogTest, TheGridShowsTheBookWithItsNumbersAndHeads) {
  book()[0] = stored(77, "123" + kNul + " ", "ALPHA ");
  book()[127] = stored(3, "99999", "Z" + kNul + "    ");
  FrmCommuBook form;
  platform::FlexGrid *grid = form.MSFlexGrid1;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Communication Book"));
  EXPECT_EQ(grid->Rows(), 129);
  EXPECT_EQ(grid->Cols(), 3);
  EXPECT_EQ(grid->TextMatrix(0, 0), QStringLiteral("No."));
  EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("Call ID"));
  EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("Name"));
  EXPECT_EQ(form.CommandInput->text(), QStringLiteral("&Import..."));
  EXPECT_EQ(form.CommandOutput->text(), QStringLiteral("&Export..."));
  // The number is the row's, whatever Index holds.
  EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("0"));
  EXPECT_EQ(grid->TextMatrix(128, 0), QStringLiteral("127"));
  EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("123"));
  EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("ALPHA"));
  EXPECT_EQ(grid->TextMatrix(128, 2), QStringLiteral("Z"));
  EXPECT_EQ(grid->TextMatrix(2, 1), QString());
  EXPECT_EQ(grid->cellForeColor(0, 1), QColor(0, 0, 155));
  EXPECT_EQ(grid->cellForeColor(5, 0), QColor(0, 0, 255));
  EXPECT_NEAR(grid->ColWidth(0), 500, 15); // twips, to the pixel
  EXPECT_NEAR(grid->ColWidth(2), 1500, 15);
  EXPECT_TRUE(form.Text1->isHidden());
  EXPECT_EQ(form.CurBookEditRow, 0);

  setLanguage(kLanguageChinese);
  FrmCommuBook chinese;
  EXPECT_EQ(chinese.windowTitle(), QStringLiteral("通信簿"));
  EXPECT_EQ(chinese.MSFlexGrid1->TextMatrix(0, 0), QStringLiteral("序号"));
  EXPECT_EQ(chinese.MSFlexGrid1->TextMatrix(0, 1), QStringLiteral("Call ID"));
}

TEST_F(CommBookDialogTest, TheEditorOpensOverTheEnteredCellAndCommitsWhenLeft) {
  book()[2] = stored(2, "55" + kNul + "  ", "OLD" + kNul + "  ");
  FrmCommuBook form;
  showActive(form);
  clickCell(form, 3, 2);
  ASSERT_FALSE(form.Text1->isHidden());
  EXPECT_TRUE(form.Text1->hasFocus());
  EXPECT_EQ(form.Text1->text(), QStringLiteral("OLD"));
  EXPECT_EQ(form.Text1->selectedText(), QStringLiteral("OLD"));
  EXPECT_EQ(form.Text1->geometry(), form.MSFlexGrid1->cellRectIn(3, 2, &form));
  EXPECT_EQ(form.CurBookEditRow, 3);
  EXPECT_EQ(form.CurBookEditCol, 2);
  // Small letters become capitals, other characters are dropped: typed,
  // pasted and composed alike; the field's length limits typing.
  QTest::keyClicks(form.Text1, QStringLiteral("ab-c"));
  EXPECT_EQ(form.Text1->text(), QStringLiteral("ABC"));
  form.Text1->insertFiltered(QStringLiteral("d~é"));
  QInputMethodEvent compose;
  compose.setCommitString(QStringLiteral("e二fg"));
  QApplication::sendEvent(form.Text1, &compose);
  EXPECT_EQ(form.Text1->text(), QStringLiteral("ABCDEF"));

  // Entering the call ID of the same row commits the name.
  clickCell(form, 3, 1);
  EXPECT_EQ(form.CommBookEdit[2].Name.raw(), "ABCDEF");
  EXPECT_EQ(form.MSFlexGrid1->TextMatrix(3, 2), QStringLiteral("ABCDEF"));
  EXPECT_EQ(form.Text1->text(), QStringLiteral("55"));
  QTest::keyClicks(form.Text1, QStringLiteral("9a8"));
  EXPECT_EQ(form.Text1->text(), QStringLiteral("98"));
  // Enter moves the focus on and commits nothing yet.
  QTest::keyClick(form.Text1, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_FALSE(form.Text1->hasFocus());
  EXPECT_EQ(form.CommBookEdit[2].CallId.raw(), "55" + kNul + "  ");
  // An empty call-ID cell entered and left without typing keeps its bytes.
  const std::string emptyCallId = form.CommBookEdit[9].CallId.raw();
  clickCell(form, 10, 1);
  EXPECT_EQ(form.CommBookEdit[2].CallId.raw(), "98" + kNul + "  ");
  clickCell(form, 11, 1);
  EXPECT_EQ(form.CommBookEdit[9].CallId.raw(), emptyCallId);
  // The book of the working data waits for OK.
  EXPECT_EQ(book()[2].Name.raw(), "OLD" + kNul + "  ");
  form.CommandOK->click();
  EXPECT_EQ(book()[0].CallId.raw(), "98" + kNul + "  "); // sorted first
  EXPECT_EQ(book()[0].Name.raw(), "ABCDEF");
}

TEST_F(CommBookDialogTest, TheEditorStaysOverItsCellWhenTheGridScrolls) {
  FrmCommuBook form;
  showActive(form);
  clickCell(form, 2, 1);
  const QRect before = form.Text1->geometry();
  form.MSFlexGrid1->verticalScrollBar()->setValue(1);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(form.Text1->geometry().top(), form.MSFlexGrid1->cellRectIn(2, 1, &form).top());
  EXPECT_LT(form.Text1->geometry().top(), before.top());
}

TEST_F(CommBookDialogTest, CancelKeepsTheEditsOutButStillSortsTheBook) {
  // A book in another order, as a data file may bring it.
  book()[0] = stored(0, "9" + kNul + "   ", "NINE");
  book()[1] = stored(1, "12" + kNul + "  ", "TWELVE");
  book()[5] = stored(5, "1" + kNul + "   ", "ONE");
  const CommBookArray before = book();
  for (const char *how : {"Cancel", "Escape", "close"}) {
    book() = before;
    FrmCommuBook form;
    showActive(form);
    clickCell(form, 1, 2);
    QTest::keyClicks(form.Text1, QStringLiteral("X"));
    clickCell(form, 2, 2);
    if (std::string(how) == "Cancel")
      form.CommandCancel->click();
    else if (std::string(how) == "Escape")
      QTest::keyClick(form.Text1, Qt::Key_Escape);
    else
      form.close();
    EXPECT_FALSE(form.isVisible()) << how;
    const char *names[] = {"TWELVE", "ONE", "NINE"};
    for (int a = 0; a < 3; ++a)
      EXPECT_EQ(book()[static_cast<std::size_t>(a)].Name.text(), names[a]) << how;
    for (int a = 0; a < 128; ++a)
      EXPECT_EQ(book()[static_cast<std::size_t>(a)].Index, a) << how;
  }
}

TEST_F(CommBookDialogTest, AnExportedBookImportsAsTheSameBytes) {
  const CommBookArray b = bookOfEveryForm();
  writeFile("every.cb", commBookFileBytes(b));
  FrmCommuBook form;
  files.answer(file("every.cb"));
  form.CommandInput->click();
  EXPECT_EQ(form.CommBookEdit, b);
  EXPECT_EQ(form.MSFlexGrid1->TextMatrix(5, 1), QStringLiteral("1 3"));
  EXPECT_EQ(state().CommBookFilePath, file("every.cb"));
  files.answer(file("again.cb"));
  form.CommandOutput->click();
  // The save dialog proposes the path last chosen.
  ASSERT_EQ(files.asked.size(), 2u);
  EXPECT_EQ(files.asked[1].proposedName, file("every.cb"));
  EXPECT_EQ(files.asked[1].filter, QString());
  EXPECT_EQ(install.read(QStringLiteral("again.cb")), install.read(QStringLiteral("every.cb")));
  // The open dialog, within this opening, proposes the last name chosen.
  files.answer(std::nullopt);
  form.CommandInput->click();
  EXPECT_EQ(files.asked[2].proposedName, file("again.cb"));
  EXPECT_TRUE(install.box.texts().isEmpty());
}

TEST_F(CommBookDialogTest, AnExportWritesTheEditorsDataWholeAndAloneOverALongerFile) {
  writeFile("long.cb", QByteArray(4000, 'X'));
  FrmCommuBook form;
  showActive(form);
  clickCell(form, 1, 1);
  QTest::keyClicks(form.Text1, QStringLiteral("4321"));
  files.answer(file("long.cb"));
  form.CommandOutput->click();
  const QByteArray written = install.read(QStringLiteral("long.cb"));
  ASSERT_EQ(written.size(), kCommBookFileSize);
  EXPECT_EQ(written.mid(2, 5), QByteArray("4321\0", 5));
  // The working data's book waits for OK.
  EXPECT_EQ(book()[0].CallId.raw(), kNul + "    ");
  EXPECT_TRUE(install.box.texts().isEmpty());
}

TEST_F(CommBookDialogTest, AFailedExportSaysSoAndKeepsTheDialogAndTheOldFile) {
  FrmCommuBook form;
  showActive(form);
  // Targets that cannot take the book (root included): the message names the
  // file and the reason, and what stood there stays.
  writeFile("plain", "a file");
  ASSERT_EQ(::mkfifo(QFile::encodeName(file("pipe.cb")).constData(), 0600), 0);
  const struct {
    const char *description;
    QString path;
    QString reason;
  } cases[] = {
      {"a folder in the file's place", file("folder.cb"), systemErrorText(EISDIR)},
      {"a pipe in the file's place", file("pipe.cb"), "Not a file"},
      {"a file in the folder's place", file("plain/x.cb"), systemErrorText(ENOTDIR)},
  };
  QDir().mkpath(file("folder.cb"));
  for (const auto &c : cases) {
    install.box.clear();
    const std::string kindBefore = testsupport::fileKind(c.path);
    files.answer(c.path);
    form.CommandOutput->click();
    EXPECT_EQ(install.box.texts(), QStringList{"file error.\r\n" + c.path + ": " + c.reason})
        << c.description;
    EXPECT_EQ(install.box.shown().at(0).title, QStringLiteral("KT_36")) << c.description;
    EXPECT_TRUE(form.isVisible()) << c.description;
    EXPECT_EQ(testsupport::fileKind(c.path), kindBefore) << c.description;
  }
  // The disk fills up within the book's last bytes, which the file keeps
  // buffered until it closes: the earlier book stays whole, and the system's
  // reason comes in the program's language.
  writeFile("earlier.cb", commBookFileBytes(bookOfEveryForm()));
  const QByteArray earlier = install.read(QStringLiteral("earlier.cb"));
  const struct {
    int language;
    QString reason;
  } languages[] = {{kLanguageEnglish, "File too large"},
                   {kLanguageChinese, QString::fromUtf8("文件过大")}};
  for (const auto &l : languages) {
    setLanguage(l.language);
    install.box.clear();
    files.answer(file("earlier.cb"));
    {
      const testsupport::FileSizeLimit limit(kCommBookFileSize - 100);
      form.CommandOutput->click();
    }
    EXPECT_EQ(install.box.texts(),
              QStringList{"file error.\r\n" + file("earlier.cb") + ": " + l.reason});
    EXPECT_EQ(install.read(QStringLiteral("earlier.cb")), earlier);
    EXPECT_EQ(QDir(file(".")).entryList({"earlier.cb*"}, QDir::Files | QDir::Hidden),
              QStringList{"earlier.cb"})
        << "no temporary is left";
  }
  setLanguage(kLanguageEnglish);

  // Cancelling the save dialog changes nothing, the path neither.
  install.box.clear();
  const QString path = state().CommBookFilePath;
  files.answer(std::nullopt);
  form.CommandOutput->click();
  EXPECT_EQ(state().CommBookFilePath, path);
  EXPECT_TRUE(install.box.texts().isEmpty());
}

// A book exported under the name of a file of the open data (the data file,
// its channel file, or a link to one) is refused, in the program's language,
// naming that file; the data's files stay as they were and the dialog stays.
TEST_F(CommBookDialogTest, AnExportOverAFileOfTheOpenDataIsRefused) {
  const QString dat = file("radio.dat");
  const QString fre = file("radio.fre");
  ASSERT_TRUE(WriteDataFile(dat));
  state().DataFilePath = dat;
  state().UntitledFlag = 0;
  ASSERT_TRUE(QFile::link(dat, file("alias.cb")));
  const QByteArray datBytes = install.read(QStringLiteral("radio.dat"));
  const QByteArray freBytes = install.read(QStringLiteral("radio.fre"));
  FrmCommuBook form;
  showActive(form);
  const struct {
    QString path;
    QString dataFile;
  } cases[] = {{dat, dat}, {fre, fre}, {file("alias.cb"), dat}};
  const struct {
    int language;
    const char *reason; // %1: the file of the open data
  } languages[] = {
      {kLanguageEnglish,
       "It is a file of the open data (%1), which this would replace. Choose another name."},
      {kLanguageChinese, "这是打开的数据的文件（%1），保存将替换它。请选择其他名称。"}};
  for (const auto &l : languages) {
    setLanguage(l.language);
    for (const auto &c : cases) {
      SCOPED_TRACE(c.path.toStdString());
      install.box.clear();
      files.answer(c.path);
      form.CommandOutput->click();
      EXPECT_EQ(install.box.texts(), QStringList{"file error.\r\n" + c.path + ": " +
                                                 QString::fromUtf8(l.reason).arg(c.dataFile)});
      EXPECT_TRUE(form.isVisible());
      EXPECT_EQ(install.read(QStringLiteral("radio.dat")), datBytes);
      EXPECT_EQ(install.read(QStringLiteral("radio.fre")), freBytes);
    }
  }
  setLanguage(kLanguageEnglish);
  // Beside them, the book goes out.
  install.box.clear();
  files.answer(file("radio.cb"));
  form.CommandOutput->click();
  EXPECT_TRUE(install.box.texts().isEmpty());
  EXPECT_EQ(install.read(QStringLiteral("radio.cb")).size(), kCommBookFileSize);
}

TEST_F(CommBookDialogTest, AnImportThatFailsChangesNothingAndSaysSo) {
  book()[0] = stored(0, "7" + kNul + "   ", "KEEP" + kNul + " ");
  writeFile("short.cb", commBookFileBytes(bookOfEveryForm()).left(kCommBookFileSize - 1));
  const struct {
    const char *description;
    QString path;
    QString reason; // after "file error." and the path
  } cases[] = {{"a short file", file("short.cb"), "Not a book file of 1664 bytes"},
               {"a missing file", file("missing.cb"), systemErrorText(ENOENT)},
               {"a folder", install.scratch.path(), systemErrorText(EISDIR)}};
  for (const auto &c : cases) {
    install.box.clear();
    FrmCommuBook form;
    showActive(form);
    clickCell(form, 1, 2);
    QTest::keyClicks(form.Text1, QStringLiteral("NEW"));
    const CommBookArray before = form.CommBookEdit;
    files.answer(c.path);
    form.CommandInput->click();
    EXPECT_EQ(install.box.texts(), QStringList{"file error.\r\n" + c.path + ": " + c.reason})
        << c.description;
    EXPECT_TRUE(form.isVisible()) << c.description;
    EXPECT_EQ(form.CommBookEdit, before) << c.description;
    EXPECT_EQ(form.MSFlexGrid1->TextMatrix(1, 2), QStringLiteral("KEEP")) << c.description;
    // The path is the one chosen, as for any file operation.
    EXPECT_EQ(state().CommBookFilePath, c.path);
    // The editor goes on as it was.
    EXPECT_FALSE(form.Text1->isHidden()) << c.description;
    form.CommandOK->click();
    EXPECT_EQ(book()[0].Name.text(), "NEW") << c.description;
    book()[0] = stored(0, "7" + kNul + "   ", "KEEP" + kNul + " ");
  }
}

TEST_F(CommBookDialogTest, AnImportClosesTheEditorWithoutStoringItsText) {
  CommBookArray imported = bookOfEveryForm();
  imported[0] = stored(0, "11" + kNul + "  ", "FILE" + kNul + " ");
  writeFile("book.cb", commBookFileBytes(imported));
  FrmCommuBook form;
  showActive(form);
  clickCell(form, 1, 2);
  QTest::keyClicks(form.Text1, QStringLiteral("TYPED"));
  files.answer(file("book.cb"));
  form.CommandInput->click();
  EXPECT_TRUE(form.Text1->isHidden());
  EXPECT_EQ(form.CurBookEditRow, 0);
  EXPECT_EQ(form.MSFlexGrid1->TextMatrix(1, 2), QStringLiteral("FILE"));
  // Clicking the same cell opens the editor on the imported text.
  clickCell(form, 1, 2);
  ASSERT_FALSE(form.Text1->isHidden());
  EXPECT_EQ(form.Text1->text(), QStringLiteral("FILE"));
  form.CommandOK->click();
  // Sorted on closing: 00000 (the file's last entry), then 11, ...
  EXPECT_EQ(book()[1].Name.text(), "FILE");
  EXPECT_EQ(book()[1].CallId.raw(), "11" + kNul + "  ");
}

TEST_F(CommBookDialogTest, AnImportedBookHoldsOnlyWhatItsEditorsTake) {
  // Fields of a file written elsewhere, and what the book, the grid and the
  // saved data take of them: names pass the name editor's rule (small
  // letters made capital, a refused character a blank); a call ID without a
  // digit is the empty ID.
  const struct {
    std::string callId, name;
    std::string callIdKept, nameKept;
    const char *shownId, *shownName;
  } cases[] = {
      {"ABCDE", "abc~\\\x01", kNul + "    ", "ABC   ", "", "ABC"},
      {"     ", "\xc9T\xc9" + kNul + "  ", kNul + "    ", " T " + kNul + "  ", "", " T "},
      {"  " + kNul + " 5", "\r\n\t\x7f\x01\x02", kNul + "    ", "      ", "", ""},
      {"9x9y9", "ok" + kNul + "   ", "999  ", "OK" + kNul + "   ", "999", "OK"},
      {"1\r2\n3", "A\tB\rC\n", "123  ", "A B C ", "123", "A B C"},
      {"12" + kNul + "  ", "ABC" + kNul + "  ", "12" + kNul + "  ", "ABC" + kNul + "  ", "12",
       "ABC"},
  };
  CommBookArray foreign = bookOfEveryForm();
  for (std::size_t i = 0; i < std::size(cases); ++i)
    foreign[i] = stored(static_cast<int>(i), cases[i].callId, cases[i].name);
  writeFile("foreign.cb", commBookFileBytes(foreign));
  FrmCommuBook form;
  showActive(form);
  files.answer(file("foreign.cb"));
  QTest::mouseClick(form.CommandInput, Qt::LeftButton);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto &c = cases[i];
    const BookEntryType &e = form.CommBookEdit[i];
    EXPECT_EQ(e.CallId.raw(), c.callIdKept) << i;
    EXPECT_EQ(e.Name.raw(), c.nameKept) << i;
    const int row = static_cast<int>(i) + 1;
    EXPECT_EQ(form.MSFlexGrid1->TextMatrix(row, 1), QString::fromLatin1(c.shownId)) << i;
    EXPECT_EQ(form.MSFlexGrid1->TextMatrix(row, 2), QString::fromLatin1(c.shownName)) << i;
  }

  // Taken by OK and sorted: the call IDs first, every ID without a digit
  // with the empty ones after them.
  QTest::mouseClick(form.CommandOK, Qt::LeftButton);
  std::vector<std::string> ids;
  for (const BookEntryType &e : book())
    if (!e.CallId.text().empty())
      ids.push_back(e.CallId.text());
  EXPECT_EQ(ids, (std::vector<std::string>{"00000", "123", "12", "999"}));
  EXPECT_EQ(book()[4].CallId.raw().front(), '\0');

  // The saved data hold the book as taken.
  ASSERT_TRUE(SaveDataFileAs(file("book.dat")));
  EXPECT_TRUE(install.read(QStringLiteral("book.dat")).contains(commBookFileBytes(book())));
  EXPECT_TRUE(install.box.texts().isEmpty());
}

TEST_F(CommBookDialogTest, AnImportedBookWithWildIndexesLosesNoEntry) {
  CommBookArray wild = bookOfEveryForm();
  std::set<std::string> names;
  for (int a = 0; a < 128; ++a) {
    auto &e = wild[static_cast<std::size_t>(a)];
    e.Index = static_cast<int16>(a % 2 ? 32767 : -5);
    const std::string name = "N" + std::to_string(a);
    e.Name.assign(name);
    names.insert(name);
  }
  wild[6] = stored(0, "4a" + kNul + "  ", "N6");
  writeFile("wild.cb", commBookFileBytes(wild));
  FrmCommuBook form;
  files.answer(file("wild.cb"));
  form.CommandInput->click();
  for (int a = 0; a < 128; ++a)
    EXPECT_EQ(form.CommBookEdit[static_cast<std::size_t>(a)].Index, a);
  EXPECT_EQ(form.MSFlexGrid1->TextMatrix(7, 1), QStringLiteral("4"));
  form.CommandOK->click();
  std::set<std::string> after;
  for (const auto &e : book())
    after.insert(e.Name.text());
  EXPECT_EQ(after, names);
  EXPECT_EQ(book()[0].CallId.raw(), "00000"); // entry 127 of the file
  EXPECT_TRUE(install.box.texts().isEmpty());
}

} // namespace
} // namespace kt36
