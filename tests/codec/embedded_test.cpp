// The embedded-information decoder and its viewer FrmEMG.

#include "codec_support.h"

#include "tests/core/installfolder.h"

#include "core/messages.h"
#include "link/FrmEMG.h"
#include "link/embedded.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace codectest {
namespace {

// Text and bytes are put at fixed addresses of one image, GetCommDataByEmbedded reads them into
// the program's EmbeddedInfo, and the tests compare that record or what the viewer FrmEMG shows of
// it. The image is a member, so a derived fixture can fill it in SetUp and a test can still change
// it. FrmEMGTest builds on this with the message tables and a complete set of fields, decoded
// before a form is created. TearDown resets those tables for both fixtures.
class EmbeddedTest : public CodecTest {
protected:
  void SetUp() override {
    CodecTest::SetUp();
    image = blankImage();
  }
  void TearDown() override {
    resetMessageTables();
    CodecTest::TearDown();
  }
  void putText(int address, const std::string &text) {
    // Copies the characters alone, without a closing NUL; the end of a short text comes from the
    // zeros of the blank image.
    putBytes(image, address, Bytes(text.begin(), text.end()));
  }
  EmbeddedInfoType &info() { return st().EmbeddedInfo; }
  RadioImage image;
};

TEST_F(EmbeddedTest, AreaCodeEndsAtZeroOrFFAndKeepsItsNul) {
  struct Case {
    Bytes bytes;
    std::string area;
  };
  // At most four characters are read, so the "Q" in the fifth byte is ignored. An end mark cuts
  // the code earlier: "86" is kept and the "7" behind 0xFF is not. In each case one NUL follows
  // the text.
  const Case cases[] = {{{'1', '2', '3', '4', 0xFF}, withNul("1234")},
                        {{'8', '6', 0xFF, '7'}, withNul("86")},
                        {{'A', 0x00, 'B', 'C'}, withNul("A")},
                        {{'W', 'X', 'Y', 'Z', 'Q'}, withNul("WXYZ")}};
  for (const Case &c : cases) {
    // The image is not blanked between cases. Bytes left from an earlier case do no harm, because
    // reading stops at the end mark or after four characters.
    putBytes(image, 0x0019, c.bytes);
    GetCommDataByEmbedded(image);
    EXPECT_EQ(info().AreaCode, c.area);
  }
}

TEST_F(EmbeddedTest, TextFieldsEndAtZeroOnlyAndKeepTheirNulWhenShort) {
  putText(0x0020, "SN-1234567890ABC"); // sixteen characters
  putText(0x0030, "2024-06-11");
  // Unlike in the area code, 0xFF does not end this text: it is kept as a character, and the zero
  // behind the "1" is the end.
  putBytes(image, 0x0040, {'0', '6', 0xFF, '1', 0x00});
  putText(0x0048, "001A");
  putText(0x0050, "2025-01-02   "); // trailing blanks go
  putText(0x0060, "DEALER");
  putText(0x0070, "STOCK");
  putText(0x0080, "SELL");
  putText(0x0090, "SELLER");
  // The description field is wider than this text: 64 characters, a NUL and 31 blanks make 96.
  putText(0x00A0, std::string(64, 'd'));
  image.bytes[0x0017] = 1;
  // These four bytes follow directly on the user code at 0x0048, which fills its own four places
  // and has no zero to stop at. Only the field's width keeps the password out.
  putText(0x004C, "PW12"); // the password is not information to show
  GetCommDataByEmbedded(image);
  EXPECT_EQ(info().BandCode, 1);
  EXPECT_EQ(info().SerialNumber.raw(), "SN-1234567890ABC");
  // Ten characters, one NUL and five blanks fill the 16 places of the field.
  EXPECT_EQ(info().ProductionDate.raw(), withNul("2024-06-11") + "     ");
  EXPECT_EQ(info().ManufactureCode.raw(), std::string("06\xFF") + "1" + withNul("") + "   ");
  EXPECT_EQ(info().UserCode.raw(), "001A");
  EXPECT_EQ(info().MaintainedDate.raw(), withNul("2025-01-02") + "     ");
  EXPECT_EQ(info().DealerCode.text(), "DEALER");
  EXPECT_EQ(info().StockDate.text(), "STOCK");
  EXPECT_EQ(info().SellDate.text(), "SELL");
  EXPECT_EQ(info().Seller.text(), "SELLER");
  EXPECT_EQ(info().Description.raw(), withNul(std::string(64, 'd')) + std::string(31, ' '));
  // These fields lie next to the password: two end before 0x004C and the maintained date begins
  // right behind it.
  for (const std::string &t :
       {info().UserCode.raw(), info().ManufactureCode.raw(), info().MaintainedDate.raw()})
    EXPECT_EQ(t.find("PW12"), std::string::npos);
}

TEST_F(EmbeddedTest, SerialNumberEndsAtZeroOnlyAndFillsItsFieldWithoutNul) {
  struct Case {
    Bytes bytes;
    std::string serial;
  };
  // In the second case the zero in ninth place ends the number, so the "9" is lost and seven
  // blanks follow the NUL. The literal with 0xFF is split in two because "B" would otherwise be
  // read as a further digit of the hexadecimal escape.
  const Case cases[] = {
      {Bytes(16, '7'), std::string(16, '7')},
      {{'1', '2', '3', '4', '5', '6', '7', '8', 0x00, '9'}, withNul("12345678") + "       "},
      {{'A', 0xFF, 'B', 0x00},
       withNul("A\xFF"
               "B") +
           std::string(12, ' ')},
      {{0x00, 'X'}, withNul("") + std::string(15, ' ')},
  };
  for (const Case &c : cases) {
    image = blankImage();
    putBytes(image, 0x0020, c.bytes);
    GetCommDataByEmbedded(image);
    EXPECT_EQ(info().SerialNumber.raw(), c.serial);
  }
}

TEST_F(EmbeddedTest, VersionAndModelAreNotInTheBlock) {
  // Both are filled in before decoding, so that a decoder that clears the whole record would fail
  // here.
  info().Version = "V1.00";
  info().Model = "KT-36";
  GetCommDataByEmbedded(image);
  EXPECT_EQ(info().Version, "V1.00");
  EXPECT_EQ(info().Model, "KT-36");
  EXPECT_EQ(info().SerialNumber.text(), "");
}

class FrmEMGTest : public EmbeddedTest {
protected:
  void SetUp() override {
    EmbeddedTest::SetUp();
    InitMessageTables();
    InitButtonCaptions();
    st().RadioModel = QStringLiteral("KT-36");
    putText(0x0019, "0755");
    putText(0x0020, "2024061100000001");
    putText(0x0030, "2024-06-11");
    putText(0x0040, "06-1-E-1");
    putText(0x0048, "001A");
    putText(0x0050, "2024-07-01");
    putText(0x0060, "D-77");
    putText(0x0070, "2024-08-01");
    putText(0x0080, "2024-09-01");
    putText(0x0090, "Mr Smith");
    putText(0x00A0, "Antenna replaced");
    // Selects the second band plan, code 1, which the combo box test expects to see.
    image.bytes[0x0017] = 1;
    GetCommDataByEmbedded(image);
    // The decoder does not supply the version, so it is set by hand for the box that shows it.
    info().Version = "V1.00";
  }
};

TEST_F(FrmEMGTest, ShowsEveryFieldInItsBox) {
  FrmEMG form;
  // The order is that of the Text1 indexes, not of the addresses: the description, last in the
  // image, is the fifth box.
  const char *expected[12] = {
      "0755",       "2024061100000001", "2024-06-11", "2024-07-01", "Antenna replaced",
      "V1.00",      "06-1-E-1",         "001A",       "D-77",       "2024-08-01",
      "2024-09-01", "Mr Smith"};
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(form.Text1[i]->text(), QString::fromLatin1(expected[i])) << "Text1(" << i << ")";
  EXPECT_EQ(form.Combo1[FrmEMG::cboRadioModel]->count(), 1);
  EXPECT_EQ(form.Combo1[FrmEMG::cboRadioModel]->currentText(), "KT-36");
  ASSERT_EQ(form.Combo1[FrmEMG::cboBandPlan]->count(), 2);
  EXPECT_EQ(form.Combo1[FrmEMG::cboBandPlan]->currentText(),
            "UHF(430 - 432 MHz) VHF(144 - 146 MHz)");
}

// A band-plan code the list has no plan for shows as itself, marked: never as
// one of the plans. The list keeps its two plans.
TEST_F(FrmEMGTest, ABandCodeOutsideTheListShowsItselfMarked) {
  installtest::InstallFolder install{false}; // the shipped language texts
  const struct {
    int code;
    const char *shown;
  } cases[] = {
      {7, "?7"},
      {0, "UHF(RX:400 - 510 MHz TX:400 - 480 MHz) VHF(136 - 174 MHz)"},
      {1, "UHF(430 - 432 MHz) VHF(144 - 146 MHz)"},
      {-1, "?-1"},
  };
  for (const auto &c : cases) {
    info().BandCode = static_cast<int16>(c.code);
    // The form is built after the code is set, because it shows the record as it stands at
    // construction.
    FrmEMG form;
    QComboBox *plans = form.Combo1[FrmEMG::cboBandPlan];
    // A code without a plan appears as a question mark and its number, 7 as "?7" and -1 as "?-1".
    // The two real plans keep places 0 and 1, so code and list index still agree.
    EXPECT_EQ(plans->currentText(), QString::fromLatin1(c.shown)) << c.code;
    EXPECT_EQ(plans->itemText(0), "UHF(RX:400 - 510 MHz TX:400 - 480 MHz) VHF(136 - 174 MHz)");
    EXPECT_EQ(plans->itemText(1), "UHF(430 - 432 MHz) VHF(144 - 146 MHz)");
    // Shown again for another code, the list holds no mark of the last one.
    info().BandCode = 1;
    form.ShowByData();
    EXPECT_EQ(plans->count(), 2) << c.code;
    EXPECT_EQ(plans->currentIndex(), 1) << c.code;
  }
}

TEST_F(FrmEMGTest, FixedEnglishCaptions) {
  // A language other than the first is selected; the viewer's captions must stay English all the
  // same.
  st().LanguageIndex = 2;
  FrmEMG form;
  EXPECT_EQ(form.windowTitle(), "Embedded Message");
  EXPECT_EQ(form.Label2->text(), "Area Code");
  const QStringList captions = {
      "Manufacture Code", "Radio Type", "Frequency",   "Serial Number", "Producted Date",
      "Maintained Date",  "Maintained", "Description", "Version",       "User Code",
      "Dealer Code",      "Stock Date", "Sell Date",   "Seller"};
  for (int i = 0; i < 14; ++i)
    EXPECT_EQ(form.Label1[i]->text(), captions[i]) << "Label1(" << i << ")";
  EXPECT_EQ(form.Frame1->title(), "Dealer Information");
  EXPECT_EQ(form.CommandClose->text(), "&Close");
  EXPECT_EQ(form.CommandHelp->text(), "&Help");
  // The dealer fields sit in the frame.
  for (int i = 8; i < 12; ++i)
    EXPECT_TRUE(form.Frame1->isAncestorOf(form.Text1[i]));
}

TEST_F(FrmEMGTest, ShowByDataShowsTheCurrentInformationAndTypingStoresNothing) {
  FrmEMG form;
  // The typed text changes only the box. The record keeps its serial number, and the next
  // ShowByData writes that number over the typed text.
  form.Text1[FrmEMG::txtSerialNumber]->setText(QStringLiteral("typed"));
  EXPECT_EQ(info().SerialNumber.text(), "2024061100000001");
  info().Seller.assign("Ms Jones");
  st().RadioModel = QStringLiteral("KT-36");
  form.ShowByData();
  EXPECT_EQ(form.Text1[FrmEMG::txtSeller]->text(), "Ms Jones");
  EXPECT_EQ(form.Text1[FrmEMG::txtSerialNumber]->text(), "2024061100000001");
  // Showing the data a second time must not add the model to the list again.
  EXPECT_EQ(form.Combo1[FrmEMG::cboRadioModel]->count(), 1);
}

TEST_F(FrmEMGTest, CloseEndsTheModalViewer) {
  bool clicked = false;
  // The click has to be queued before ShowFrmEMG, which does not return while the modal form is
  // open. The timer fires inside the form's own event loop, when it is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto *form = qobject_cast<FrmEMG *>(QApplication::activeModalWidget());
    // Returns from the lambda only, so the flag stays false and the check at the end of the test
    // fails as well.
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->CommandClose, Qt::LeftButton);
    clicked = true;
  });
  ShowFrmEMG();
  EXPECT_TRUE(clicked);
}

} // namespace
} // namespace codectest
