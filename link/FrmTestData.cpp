#include "link/FrmTestData.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/state.h"
#include "link/codec_view.h"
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

using platform::twipsToPixels;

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
constexpr int kDataFrameLeft = 120;
constexpr int kDataFrameTop = 60;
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
constexpr int kDataLabelGap = 50; // labels end this far left of their boxes
constexpr int kFrameHeight = kBoxTop + kBoxPitch * (kTestDataBytes - 1) + 120;
constexpr int kButtonsGap = 180; // above and below the buttons
constexpr int kDesignHeight =
    kDataFrameTop + kFrameHeight + kButtonsGap + kButtonHeight + kButtonsGap;

bool isHexCharacter(QChar c) {
  // Outside Latin-1 the character reads as NUL, which is no hex digit.
  return codec::isHexDigit(c.toLatin1());
}

} // namespace

std::optional<byte> TestDataByteOfText(const QString &text) {
  if (text.isEmpty())
    return std::nullopt;
  int value = 0;
  for (QChar c : text) {
    if (!isHexCharacter(c))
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

FrmTestData::FrmTestData(QWidget *parent)
    : DialogForm(parent, 2 * kDataFrameLeft + kFrameWidth, kDesignHeight) {
  setObjectName(QStringLiteral("FrmTestData"));
  Frame1 = add<QGroupBox>(QStringLiteral("Frame1"), this, kDataFrameLeft, kDataFrameTop,
                          kFrameWidth, kFrameHeight);
  for (int i = 0; i < kTestDataBytes; ++i) {
    // Box 0 shares the place of box 1 and stays hidden.
    const int row = std::max(i, 1) - 1;
    auto *box = add(Text1, i, Frame1, kBoxLeft, kBoxTop + kBoxPitch * row, kBoxWidth, kBoxHeight);
    box->setAlignment(Qt::AlignCenter);
    box->setMaxBytes(kLabels[i].width);
    box->setCharFilter(isHexCharacter);
    // arrange() places the label once its caption is known.
    add(Label1, i, Frame1, 0, kBoxTop + kBoxPitch * row, 0, kBoxHeight)
        ->setText(QString::fromUtf8(kLabels[i].english));
    connect(box, &platform::TextBox::keyPress, this,
            [this, i](int &keyAscii) { Text1_KeyPress(i, keyAscii); });
  }
  Text1[txtFreq]->setVisible(false);
  Label1[lblFreq]->setVisible(false);

  // arrange() places the buttons once their captions are known. Enter in a
  // box moves on to the next box; nothing commits but a button.
  for (int b = 0; b < 2; ++b) {
    add(Command1, b, this, 0, 0, kButtonWidth, kButtonHeight);
    connect(Command1[b], &QPushButton::clicked, this, [this, b] { Command1_Click(b); });
  }
  CommandOK =
      add<QPushButton>(QStringLiteral("CommandOK"), this, 0, 0, kButtonWidth, kButtonHeight);
  CommandCancel =
      add<QPushButton>(QStringLiteral("CommandCancel"), this, 0, 0, kButtonWidth, kButtonHeight);
  setCancelButton(CommandCancel);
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
    Command1[cmdLoad]->setText(QStringLiteral("加载(&L)"));
    Command1[cmdSave]->setText(QStringLiteral("保存(&S)"));
    filter_ = QStringLiteral("测试数据文件") + QStringLiteral(" (*.ted)|*.ted");
  } else {
    setWindowTitle(QStringLiteral("Test Data"));
    Command1[cmdLoad]->setText(QStringLiteral("&Load"));
    Command1[cmdSave]->setText(QStringLiteral("&Save"));
    filter_ = QStringLiteral("Test Data File") + QStringLiteral(" (*.ted)|*.ted");
  }
  const bool english = state().LanguageIndex == kLanguageEnglish;
  for (int i = txtFirstShown; i < kTestDataBytes; ++i)
    Label1[i]->setText(QString::fromUtf8(english ? kLabels[i].english : kLabels[i].chinese));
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
  const int boxLeft = std::max(twipsToPixels(kBoxLeft), twipsToPixels(kFrameMargin) + labelWidth +
                                                            twipsToPixels(kDataLabelGap));
  for (int i = 0; i < kTestDataBytes; ++i) {
    Text1[i]->move(boxLeft, Text1[i]->y());
    platform::placeLabel(Label1[i], Text1[i], kDataLabelGap);
    // Centred on its box's row.
    Label1[i]->move(Label1[i]->x(), Text1[i]->y() + (Text1[i]->height() - Label1[i]->height()) / 2);
  }
  // The buttons in one row below the frame, each as wide as its caption needs.
  QPushButton *buttons[] = {Command1[cmdLoad], Command1[cmdSave], CommandOK, CommandCancel};
  int buttonWidth = twipsToPixels(kButtonWidth);
  for (QPushButton *b : buttons)
    buttonWidth = std::max(buttonWidth, b->sizeHint().width());
  const int buttonsTop = Frame1->geometry().bottom() + 1 + twipsToPixels(kButtonsGap);
  int left = twipsToPixels(kDataFrameLeft);
  for (QPushButton *b : buttons) {
    b->setGeometry(left, buttonsTop, buttonWidth, twipsToPixels(kButtonHeight));
    left += buttonWidth + twipsToPixels(kButtonGap);
  }
  const int right = left - twipsToPixels(kButtonGap);
  const int width = std::max(twipsToPixels(kDataFrameLeft) + boxLeft + twipsToPixels(kBoxWidth) +
                                 twipsToPixels(kFrameMargin),
                             right) +
                    twipsToPixels(kDataFrameLeft);
  Frame1->resize(width - 2 * twipsToPixels(kDataFrameLeft), Frame1->height());
  setFixedSize(width, buttonsTop + twipsToPixels(kButtonHeight) + twipsToPixels(kButtonsGap));
}

void FrmTestData::showBytes() {
  for (int i = 0; i < kTestDataBytes; ++i)
    Text1[i]->setText(ByteToHex2(data_[static_cast<std::size_t>(i)]));
}

bool FrmTestData::readBoxes(TestDataType &out) const {
  TestDataType bytes{};
  for (int i = 0; i < kTestDataBytes; ++i) {
    const auto value = TestDataByteOfText(Text1[i]->text());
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
    platform::queueTabFrom(Text1[index]);
    return;
  }
  keyAscii = filtered;
}

void FrmTestData::Command1_Click(int index) {
  if (index == cmdLoad) {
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
  if (index == cmdSave) {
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
  unload(true);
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
  unload(false);
}

} // namespace kt36
