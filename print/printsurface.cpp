#include "print/printsurface.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QStringList>

namespace kt36 {

PrintFailure::PrintFailure(const QString &reason)
    : std::runtime_error(reason.toStdString()), reason_(reason) {}

// ---- The surface ------------------------------------------------------------------

PrintSurface::~PrintSurface() = default;

void PrintSurface::startPageIfDue() {
  if (pageOpen_)
    return;
  if (!documentOpen_) {
    beginDocument();
    documentOpen_ = true;
  } else {
    beginPage();
  }
  pageOpen_ = true;
  ++pagesBegun_;
}

void PrintSurface::Print(const QString &text) {
  startPageIfDue();
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0)
      x_ = 0;
    if (!lines[i].isEmpty())
      drawText(x_, y_, lines[i], font_);
    y_ += lineHeight(font_);
  }
  x_ = 0;
}

void PrintSurface::NewPage() {
  pageOpen_ = false;
  x_ = 0;
  y_ = 0;
  ++page_;
}

void PrintSurface::EndDoc() {
  pageOpen_ = false;
  if (!documentOpen_)
    return;
  endDocument();
  documentOpen_ = false;
}

void PrintSurface::Abort() noexcept {
  pageOpen_ = false;
  if (!documentOpen_)
    return;
  documentOpen_ = false;
  abortDocument();
}

// ---- A QPrinter -------------------------------------------------------------------

namespace {

QFont fontOf(double points, bool bold) {
  QFont font;
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

} // namespace

PrinterSurface::PrinterSurface(QPrinter &printer) : printer_(printer) {}

PrinterSurface::~PrinterSurface() {
  // A document that was neither ended nor aborted is given up.
  if (painter_)
    abortDocument();
}

double PrinterSurface::scale() const {
  return printer_.resolution() / kTwipsPerInch;
}

QString PrinterSurface::outputName() const {
  return printer_.outputFileName();
}

QSizeF PrinterSurface::area() const {
  return printer_.pageRect(QPrinter::Point).size() * kTwipsPerPoint;
}

double PrinterSurface::measure(const QString &text, const Font &font) const {
  const QFontMetricsF metrics(fontOf(font.points, font.bold), &printer_);
  return metrics.horizontalAdvance(text) / scale();
}

double PrinterSurface::lineHeight(const Font &font) const {
  const QFontMetricsF metrics(fontOf(font.points, font.bold), &printer_);
  return metrics.lineSpacing() / scale();
}

void PrinterSurface::beginDocument() {
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&printer_)) {
    painter_.reset();
    const QString file = outputName();
    if (!file.isEmpty())
      throw PrintFailure(
          QStringLiteral("The file \"%1\" cannot be written.").arg(QDir::toNativeSeparators(file)));
    throw PrintFailure(
        QStringLiteral("The printer \"%1\" cannot start printing.").arg(printer_.printerName()));
  }
  fileBegun_ = !outputName().isEmpty();
}

void PrinterSurface::beginPage() {
  if (!printer_.newPage() || printer_.printerState() == QPrinter::Error)
    throw PrintFailure(
        QStringLiteral("The printer \"%1\" cannot start a new page.").arg(printer_.printerName()));
}

void PrinterSurface::drawText(double x, double y, const QString &text, const Font &font) {
  painter_->setFont(fontOf(font.points, font.bold));
  const double ascent = QFontMetricsF(painter_->font(), &printer_).ascent();
  const double s = scale();
  painter_->drawText(QPointF(x * s, y * s + ascent), text);
}

void PrinterSurface::endDocument() {
  const bool ended = painter_->end();
  painter_.reset();
  const QString file = outputName();
  if (!ended || printer_.printerState() == QPrinter::Error ||
      (!file.isEmpty() && !QFile::exists(file))) {
    if (!file.isEmpty())
      throw PrintFailure(QStringLiteral("The file \"%1\" could not be written completely.")
                             .arg(QDir::toNativeSeparators(file)));
    throw PrintFailure(
        QStringLiteral("The printer \"%1\" reported an error.").arg(printer_.printerName()));
  }
  fileBegun_ = false;
}

void PrinterSurface::abortDocument() noexcept {
  if (painter_) {
    printer_.abort();
    if (painter_->isActive())
      painter_->end();
    painter_.reset();
  }
  if (fileBegun_)
    QFile::remove(outputName());
  fileBegun_ = false;
}

// ---- Recording ----------------------------------------------------------------------

RecordingSurface::RecordingSurface(QSizeF area) : area_(area) {}

std::vector<RecordingSurface::Text> RecordingSurface::textsOnPage(int page) const {
  std::vector<Text> result;
  for (const Text &t : texts_)
    if (t.page == page)
      result.push_back(t);
  return result;
}

double RecordingSurface::measure(const QString &text, const Font &font) const {
  double ems = 0;
  for (const QChar c : text)
    ems += c.unicode() < 256 ? 0.5 : 1.0;
  return ems * font.points * kTwipsPerPoint;
}

double RecordingSurface::lineHeight(const Font &font) const {
  return 1.2 * font.points * kTwipsPerPoint;
}

void RecordingSurface::beginDocument() {
  page_ = 1;
}

void RecordingSurface::beginPage() {
  ++page_;
}

void RecordingSurface::drawText(double x, double y, const QString &text, const Font &font) {
  if (failAfter_ == 0)
    throw PrintFailure(QStringLiteral("The printer stopped."));
  if (failAfter_ > 0)
    --failAfter_;
  texts_.push_back({page_, x, y, font.points, font.bold, text});
}

} // namespace kt36
