#include "link/FrmTestData.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/state.h"
#include "link/factory.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/qtcontrols.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace kt36 {

namespace {

int testDataPx(int twips) {
  return platform::twipsToPixels(twips);
}

struct ByteLabel {
  const char *english;
  const char *chinese;
  int width; // characters the box takes
};

// Byte 0 (the frequency) is kept but never shown or edited.
const ByteLabel kLabels[kTestDataBytes] = {
    {"Freq", "Freq", 3},
    {"Power", "功率", 3},
    {"Frequency Adjust", "频率调整", 2},
    {"UHF Higher Power", "UHF高功率", 2},
    {"UHF Low Power", "UHF低功率", 2},
    {"Microphone", "麦克风", 2},
    {"Offset frequency of 25K", "25K频偏", 2},
    {"Offset frequency of 12.5K", "12.5K频偏", 2},
    {"DCS", "DCS", 2},
    {"CTCSS", "25K CTCSS", 2},
    {"RSSI", "RSSI", 2},
    {"UHF SQL", "UHF 静噪", 2},
    {"VHF Higher Power", "VHF高功率", 2},
    {"VHF Low Power", "VHF低功率", 2},
    {"VHF SQL", "VHF 静噪", 3},
    {"MODE", "MODE", 3},
};

// Layout, twips.
constexpr int kFrameLeft = 120;
constexpr int kFrameTop = 60;
constexpr int kFrameWidth = 4200;
constexpr int kBoxLeft = 3000; // within the frame
constexpr int kBoxTop = 300;
constexpr int kBoxPitch = 360;
constexpr int kBoxWidth = 750;
constexpr int kBoxHeight = 285;
constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 45;
constexpr int kFrameMargin = 120; // within the frame, left of the labels and right of the boxes

bool isHexDigit(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
         (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

} // namespace

std::optional<byte> TestDataByteOfText(const QString &text) {
  if (text.isEmpty())
    return std::nullopt;
  int value = 0;
  for (QChar c : text) {
    if (!isHexDigit(c))
      return std::nullopt;
    value = value * 16 + QStringView(&c, 1).toInt(nullptr, 16);
    if (value > 0xFF)
      return std::nullopt;
  }
  return static_cast<byte>(value);
}

int FilterTestDataKey(int keyAscii) {
  constexpr int kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kEnter = 13;
  if (keyAscii == kCtrlC || keyAscii == kCtrlV || keyAscii == kCtrlX)
    return 0;
  if (keyAscii == kEnter)
    return kTestDataKeyTab;
  if (keyAscii < 0 || keyAscii > 127)
    return 0;
  if (keyAscii < 32 || keyAscii == 127)
    return keyAscii;
  if (keyAscii >= 'a' && keyAscii <= 'f')
    return keyAscii - 'a' + 'A';
  if ((keyAscii >= '0' && keyAscii <= '9') || (keyAscii >= 'A' && keyAscii <= 'F'))
    return keyAscii;
  return 0;
}

FrmTestData::FrmTestData(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmTestData"));
  const int frameHeight = kBoxTop + kBoxPitch * (kTestDataBytes - 1) + 120;
  Frame1 = new QGroupBox(this);
  Frame1->setGeometry(testDataPx(kFrameLeft), testDataPx(kFrameTop), testDataPx(kFrameWidth),
                      testDataPx(frameHeight));
  for (int i = 0; i < kTestDataBytes; ++i) {
    auto *box = new platform::TextBox(Frame1);
    box->setAlignment(Qt::AlignCenter);
    box->setMaxBytes(kLabels[i].width);
    box->setCharFilter(isHexDigit);
    // Box 0 shares the place of box 1 and stays hidden.
    const int row = std::max(i, 1) - 1;
    box->setGeometry(testDataPx(kBoxLeft), testDataPx(kBoxTop + kBoxPitch * row),
                     testDataPx(kBoxWidth), testDataPx(kBoxHeight));
    Text1[static_cast<std::size_t>(i)] = box;
    auto *label = new QLabel(Frame1);
    label->setText(QString::fromUtf8(kLabels[i].english));
    Label1[static_cast<std::size_t>(i)] = label;
    connect(box, &platform::TextBox::keyPress, this,
            [this, i](int &keyAscii) { Text1_KeyPress(i, keyAscii); });
    connect(box, &platform::TextBox::gotFocus, box, [box] {
      if (!box->text().isEmpty())
        box->selectAll();
    });
  }
  Text1[0]->setVisible(false);
  Label1[0]->setVisible(false);

  for (int b = 0; b < 2; ++b) {
    Command1[static_cast<std::size_t>(b)] = new QPushButton(this);
    connect(Command1[static_cast<std::size_t>(b)], &QPushButton::clicked, this,
            [this, b] { Command1_Click(b); });
  }
  CommandOK = new QPushButton(this);
  CommandOK->setObjectName(QStringLiteral("CommandOK"));
  CommandCancel = new QPushButton(this);
  CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
  // Enter in a box moves on to the next box; only a click commits.
  for (QPushButton *b : {Command1[0], Command1[1], CommandOK, CommandCancel})
    b->setAutoDefault(false);
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  Form_Load();
}

void FrmTestData::showModal(QWidget *owner) {
  FrmTestData dialog(owner);
  dialog.exec();
}

void FrmTestData::Form_Load() {
  const bool chinese = state().LanguageIndex == kLanguageChinese;
  if (chinese) {
    setWindowTitle(QStringLiteral("测试数据"));
    Command1[0]->setText(QStringLiteral("加载(&L)"));
    Command1[1]->setText(QStringLiteral("保存(&S)"));
    filter_ = QStringLiteral("测试数据文件") + QStringLiteral(" (*.ted)|*.ted");
  } else {
    setWindowTitle(QStringLiteral("Test Data"));
    Command1[0]->setText(QStringLiteral("&Load"));
    Command1[1]->setText(QStringLiteral("&Save"));
    filter_ = QStringLiteral("Test Data File") + QStringLiteral(" (*.ted)|*.ted");
  }
  const bool english = state().LanguageIndex == kLanguageEnglish;
  for (int i = 1; i < kTestDataBytes; ++i)
    Label1[static_cast<std::size_t>(i)]->setText(
        QString::fromUtf8(english ? kLabels[i].english : kLabels[i].chinese));
  SetOkCancelCaptions(*this);
  arrange();
  data_ = state().TestData;
  showBytes();
}

void FrmTestData::arrange() {
  // The boxes stand in one column right of the longest label, each label
  // ending 50 twips before its box.
  int labelWidth = 0;
  for (QLabel *label : Label1) {
    label->adjustSize();
    labelWidth = std::max(labelWidth, label->width());
  }
  const int boxLeft =
      std::max(testDataPx(kBoxLeft), testDataPx(kFrameMargin) + labelWidth + testDataPx(50));
  for (int i = 0; i < kTestDataBytes; ++i) {
    QWidget *box = Text1[static_cast<std::size_t>(i)];
    box->move(boxLeft, box->y());
    QLabel *label = Label1[static_cast<std::size_t>(i)];
    label->move(boxLeft - label->width() - testDataPx(50),
                box->y() + (box->height() - label->height()) / 2);
  }
  // The buttons in one row below the frame, each as wide as its caption needs.
  QPushButton *buttons[] = {Command1[0], Command1[1], CommandOK, CommandCancel};
  int buttonWidth = testDataPx(kButtonWidth);
  for (QPushButton *b : buttons)
    buttonWidth = std::max(buttonWidth, b->sizeHint().width());
  const int buttonsTop = Frame1->geometry().bottom() + 1 + testDataPx(180);
  int left = testDataPx(kFrameLeft);
  for (QPushButton *b : buttons) {
    b->setGeometry(left, buttonsTop, buttonWidth, testDataPx(kButtonHeight));
    left += buttonWidth + testDataPx(kButtonGap);
  }
  const int right = left - testDataPx(kButtonGap);
  const int width =
      std::max(testDataPx(kFrameLeft) + boxLeft + testDataPx(kBoxWidth) + testDataPx(kFrameMargin),
               right) +
      testDataPx(kFrameLeft);
  Frame1->resize(width - 2 * testDataPx(kFrameLeft), Frame1->height());
  setFixedSize(width, buttonsTop + testDataPx(kButtonHeight) + testDataPx(180));
}

void FrmTestData::showBytes() {
  for (int i = 0; i < kTestDataBytes; ++i)
    Text1[static_cast<std::size_t>(i)]->setText(ByteToHex2(data_[static_cast<std::size_t>(i)]));
}

bool FrmTestData::readBoxes(TestDataType &out) const {
  TestDataType bytes{};
  for (int i = 0; i < kTestDataBytes; ++i) {
    const auto value = TestDataByteOfText(Text1[static_cast<std::size_t>(i)]->text());
    if (!value)
      return false;
    bytes[static_cast<std::size_t>(i)] = *value;
  }
  out = bytes;
  return true;
}

void FrmTestData::Text1_KeyPress(int index, int &keyAscii) {
  const int filtered = FilterTestDataKey(keyAscii);
  if (filtered == kTestDataKeyTab) {
    keyAscii = 0;
    platform::queueTabFrom(Text1[static_cast<std::size_t>(index)]);
    return;
  }
  keyAscii = filtered;
}

void FrmTestData::Command1_Click(int index) {
  if (index == 0) {
    const auto path = platform::fileDialogs().openFile(this, filter_);
    if (!path)
      return;
    QString failure;
    if (!LoadTestDataFile(*path, data_, &failure))
      showFileError(failure);
    // Whatever was typed and not stored gives way to the working copy.
    showBytes();
    return;
  }
  if (index == 1) {
    TestDataType bytes{};
    if (!readBoxes(bytes)) {
      refuseBadBox();
      return;
    }
    data_ = bytes;
    const auto path = platform::fileDialogs().saveFile(this, filter_, TestDataFileName());
    if (!path)
      return;
    QString failure;
    if (!SaveTestDataFile(*path, data_, &failure))
      showFileError(failure);
  }
}

void FrmTestData::CommandOK_Click() {
  TestDataType bytes{};
  if (!readBoxes(bytes)) {
    refuseBadBox();
    return;
  }
  data_ = bytes;
  state().TestData = data_;
  accept();
}

void FrmTestData::refuseBadBox() {
  // Nothing is stored from boxes that do not all hold a byte; the user is told
  // and taken to the first such box.
  platform::showMessage(QString::fromLatin1(kBadBoxText));
  for (platform::TextBox *box : Text1) {
    if (!box->isHidden() && !TestDataByteOfText(box->text())) {
      box->setFocus();
      box->selectAll();
      break;
    }
  }
}

void FrmTestData::CommandCancel_Click() {
  reject();
}

} // namespace kt36
