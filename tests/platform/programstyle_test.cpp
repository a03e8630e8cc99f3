/*
 * Draws the same things under the program's style and under a fresh copy of the desktop's style
 * and demands identical pixels. The fixture remembers the desktop style by name, installs the
 * program's style over it and puts the desktop's back afterwards. One test draws single header
 * sections through many palettes in a fixed order; the other grabs a whole grid, switches the
 * application's style and grabs it again. Both draw repeatedly, so a result that depends on what
 * was drawn before shows up as a difference.
 */
#include "platform/programstyle.h"

#include "platform/qtgrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionHeaderV2>
#include <QTest>

#include <memory>
#include <string>

namespace kt36::platform {
namespace {

// The program's style over the application's own, and the application's own
// style back when the test ends.
class ProgramStyleFixture : public ::testing::Test {
protected:
  // The name must be taken before useProgramStyle changes the application's style. The reference
  // is created anew from that name, because QApplication owns its style and may delete it when
  // another is set.
  void SetUp() override {
    desktopName = QApplication::style()->name();
    useProgramStyle();
    // Without a proxy style in place both sides of each comparison could be the same plain style,
    // and the tests would prove nothing.
    ASSERT_NE(qobject_cast<QProxyStyle *>(QApplication::style()), nullptr);
    desktop.reset(QStyleFactory::create(desktopName));
    ASSERT_NE(desktop, nullptr);
  }
  // QApplication takes ownership of what it is given, so it gets a new style and not the one that
  // desktop already owns.
  void TearDown() override { QApplication::setStyle(QStyleFactory::create(desktopName)); }

  static QImage drawn(const QStyle *style, QStyle::ControlElement element,
                      const QStyleOptionHeaderV2 &option) {
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    // Starting from a loud colour makes any pixel that one style paints and the other leaves alone
    // count as a difference.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    style->drawControl(element, &option, &painter, nullptr);
    return image;
  }

  QString desktopName;
  std::unique_ptr<QStyle> desktop;
};

// Header sections of one size and state whose palettes differ in the text's
// colour, or in more, drawn one after another as a grid draws its headers:
// each looks as the desktop's style draws it, the first time and again.
TEST_F(ProgramStyleFixture, HeaderSectionsLookAsTheDesktopsStyleDrawsThem) {
  const QPalette plain = QApplication::palette();
  // Sets the role in all colour groups of a copy of the plain palette.
  const auto with = [&](QPalette::ColorRole role, const QColor &colour) {
    QPalette palette = plain;
    palette.setColor(role, colour);
    return palette;
  };
  QPalette coloured = with(QPalette::Button, QColor(250, 250, 240));
  coloured.setColor(QPalette::Window, QColor(250, 250, 240));
  QPalette colouredBlue = coloured;
  colouredBlue.setColor(QPalette::ButtonText, Qt::blue);
  // Here the button's colour differs in the inactive group alone, which is also the current one.
  // Telling palettes apart by their active colours would take this one for plain blue text.
  QPalette inactive = with(QPalette::ButtonText, Qt::blue);
  inactive.setCurrentColorGroup(QPalette::Inactive);
  inactive.setColor(QPalette::Inactive, QPalette::Button, Qt::gray);

  // The order matters: neighbours differ in text colour, in more than that, or not at all, and
  // plain returns at the end after all the others. A picture kept from one entry and wrongly used
  // for another would fail there.
  const struct {
    const char *what;
    QPalette palette;
  } palettes[] = {
      {"plain", plain},
      {"blue text", with(QPalette::ButtonText, Qt::blue)},
      {"blue text again", with(QPalette::ButtonText, Qt::blue)},
      {"red text", with(QPalette::ButtonText, Qt::red)},
      {"grey button", with(QPalette::Button, Qt::gray)},
      {"coloured", coloured},
      {"coloured, blue text", colouredBlue},
      {"yellow window only", with(QPalette::Window, Qt::yellow)},
      {"inactive, grey button", inactive},
      {"plain again", plain},
  };
  // Two directions, two sizes, ten palettes and two elements make 80 comparisons, all within one
  // application style so that earlier drawings can affect later ones.
  for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
    for (const QSize size : {QSize(90, 33), QSize(38, 19)}) {
      for (const auto &p : palettes) {
        for (const QStyle::ControlElement element : {QStyle::CE_HeaderSection, QStyle::CE_Header}) {
          SCOPED_TRACE(
              std::string(p.what) + (orientation == Qt::Horizontal ? " across " : " down ") +
              std::to_string(size.width()) + (element == QStyle::CE_Header ? " whole" : ""));
          QStyleOptionHeaderV2 option;
          option.rect = QRect(QPoint(), size);
          option.palette = p.palette;
          option.state = QStyle::State_Enabled | QStyle::State_Raised;
          // The state flag has to agree with the orientation field, since a style may go by either
          // of them.
          if (orientation == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
          option.orientation = orientation;
          option.position = QStyleOptionHeader::Middle;
          option.text = QStringLiteral("431");
          option.textAlignment = Qt::AlignCenter;
          EXPECT_EQ(drawn(QApplication::style(), element, option),
                    drawn(desktop.get(), element, option));
        }
      }
    }
  }
}

// A grid whose header texts have colours of their own is drawn as under the
// desktop's style.
TEST_F(ProgramStyleFixture, AGridsColouredHeadersLookAsUnderTheDesktopsStyle) {
  QWidget window;
  auto *grid = new FlexGrid(&window);
  grid->setRows(12);
  grid->setCols(5);
  grid->setFixedCols(2);
  // Odd columns get blue heads and even ones dark green, so neighbouring header cells change their
  // text colour at each step.
  for (int c = 0; c < grid->Cols(); ++c) {
    grid->setTextMatrix(0, c, QStringLiteral("Head %1").arg(c));
    grid->setCellForeColor(0, c, c % 2 ? Qt::blue : Qt::darkGreen);
  }
  // Even rows also get a background colour in the second fixed column, which mixes cells that
  // differ in text alone with cells that differ in more.
  for (int r = 1; r < grid->Rows(); ++r) {
    grid->setTextMatrix(r, 0, QString::number(r));
    grid->setCellForeColor(r, 0, Qt::blue);
    grid->setTextMatrix(r, 1, QStringLiteral("F%1").arg(r));
    if (r % 2 == 0)
      grid->setCellBackColor(r, 1, QColor(250, 250, 240));
  }
  grid->resize(420, 260);
  window.resize(440, 280);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage programs = grid->grab().toImage();
  // The second grab repeats the first under the same style, to show that drawing again changes
  // nothing.
  const QImage again = grid->grab().toImage();
  // The grid stays the same object with the same content; what changes between the grabs is the
  // application's style.
  QApplication::setStyle(QStyleFactory::create(desktopName));
  const QImage desktops = grid->grab().toImage();
  EXPECT_EQ(programs, desktops);
  EXPECT_EQ(again, desktops);
}

} // namespace
} // namespace kt36::platform
