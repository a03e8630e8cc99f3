#include "print/printsurface.h"

#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "core/userfile.h"
#include "platform/savefile.h"
#include "print/printsystem.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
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

QString PrintSurface::printable(const QString &text) {
  QString result = text;
  for (QChar &c : result)
    if (c.category() == QChar::Other_Control)
      c = QLatin1Char(' ');
  return result;
}

double PrintSurface::TextWidth(const QString &text) const {
  return measure(printable(text), font_);
}

void PrintSurface::Print(const QString &text) {
  startPageIfDue();
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0)
      x_ = 0;
    if (!lines[i].isEmpty())
      drawText(x_, y_, printable(lines[i]), font_);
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

// The Simplified Chinese faces, the first installed one taking the text. The
// first keeps a glyph of its own for every ideograph: where a face shares an
// ideograph's glyph with a radical (U+2E80 to U+2FDF), the PDF's text reads
// the radical (U+2FB3 for "音"), and Chinese cannot be searched or copied
// from the printout.
const QStringList kChineseFaces = {QStringLiteral("WenQuanYi Micro Hei"),
                                   QStringLiteral("Noto Sans CJK SC")};

// A Chinese printout is set in the Chinese face; an English one in the
// default face, with the Chinese face for what it lacks (a Chinese name).
QStringList printFaces() {
  QStringList faces;
  if (state().LanguageIndex != kLanguageChinese)
    faces << QFontInfo(QFont()).family();
  faces << kChineseFaces;
  return faces;
}

} // namespace

PrinterSurface::PrinterSurface(QPrinter &printer) : printer_(printer), faces_(printFaces()) {}

QFont PrinterSurface::fontOf(double points, bool bold) const {
  QFont font;
  font.setFamilies(faces_);
  font.setPointSizeF(points);
  font.setBold(bold);
  // No ligatures: the PDF's text then reads as printed ("Off", not "O" and
  // the ligature "ff").
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

// A printout uses a handful of fonts for thousands of texts, many of them the
// same labels: each font, its metrics and the widths measured in it are kept
// for the run rather than looked up and measured again at every text.
PrinterSurface::FontInUse &PrinterSurface::fontInUse(const Font &font) const {
  for (FontInUse &known : fonts_)
    if (known.points == font.points && known.bold == font.bold)
      return known;
  const QFont qfont = fontOf(font.points, font.bold);
  return fonts_.emplace_back(
      FontInUse{font.points, font.bold, qfont, QFontMetricsF(qfont, &printer_), {}});
}

PrinterSurface::~PrinterSurface() {
  // A document that was neither ended nor aborted is given up.
  abortDocument();
}

double PrinterSurface::scale() const {
  if (scale_ == 0)
    scale_ = printer_.resolution() / kTwipsPerInch;
  return scale_;
}

QString PrinterSurface::outputName() const {
  return printer_.outputFileName();
}

QSizeF PrinterSurface::area() const {
  return printer_.pageRect(QPrinter::Point).size() * kTwipsPerPoint;
}

double PrinterSurface::measure(const QString &text, const Font &font) const {
  FontInUse &use = fontInUse(font);
  auto known = use.widths.constFind(text);
  if (known == use.widths.cend())
    known = use.widths.insert(text, use.metrics.horizontalAdvance(text));
  return *known / scale();
}

double PrinterSurface::lineHeight(const Font &font) const {
  return fontInUse(font).metrics.lineSpacing() / scale();
}

PrintFailure PrinterSurface::fileFailure(const QString &reason) const {
  return PrintFailure(messageText(MessageText::PrintFileUnwritable)
                          .arg(QDir::toNativeSeparators(outputName()), reason));
}

PrintFailure PrinterSurface::printerFailure(MessageText text) const {
  const QString name = printer_.printerName();
  if (name.isEmpty())
    return PrintFailure(messageText(printSystem().installedPrinters().isEmpty()
                                        ? MessageText::PrintNoPrinterInstalled
                                        : MessageText::PrintNoPrinterChosen));
  return PrintFailure(messageText(text).arg(name));
}

void PrinterSurface::openOutputFile() {
  // The file passes the gate of every file the user names: the PDF never
  // takes the place of the data it prints (a file of the open data, by
  // whatever name), nor a name the save keeps for itself; only a file or a
  // new name takes it. A pipe or a device is refused before anything opens
  // it: opening a pipe for writing waits for a reader, and the run would
  // hang until one came.
  UserFileRefusal refusal;
  QString reason;
  auto file = openUserFile(outputName(), UserFileWriter::Pdf, &refusal, &reason);
  if (refusal)
    throw PrintFailure(refusal.text());
  if (!file)
    throw fileFailure(reason);
  output_ = std::move(file);
  writer_ = std::make_unique<QPdfWriter>(output_.get());
  writer_->setPageLayout(printer_.pageLayout());
  writer_->setResolution(printer_.resolution());
  writer_->setPdfVersion(printer_.pdfVersion());
  writer_->setTitle(printer_.docName());
  writer_->setCreator(printer_.creator());
}

QString PrinterSurface::closeOutputFile(bool keep) noexcept {
  // Ending the painter writes the end of the PDF.
  if (painter_ && painter_->isActive())
    painter_->end();
  painter_.reset();
  // The writer is done with the file before the file is closed.
  writer_.reset();
  if (!output_)
    return QString();
  QString reason;
  if (!keep) {
    output_->cancelWriting();
  } else if (!output_->commit()) {
    reason = saveFileFailureReason(*output_);
    if (reason.isEmpty())
      reason = messageText(MessageText::PrintNoSystemReason);
  }
  output_.reset();
  return reason;
}

void PrinterSurface::beginDocument() {
  painter_ = std::make_unique<QPainter>();
  paintedFont_.reset();
  if (!outputName().isEmpty()) {
    openOutputFile();
    if (!painter_->begin(writer_.get())) {
      closeOutputFile(false);
      throw fileFailure(messageText(MessageText::PrintPdfCannotStart));
    }
    return;
  }
  if (!painter_->begin(&printer_)) {
    painter_.reset();
    throw printerFailure(MessageText::PrinterCannotStart);
  }
}

void PrinterSurface::beginPage() {
  paintedFont_.reset();
  if (writer_) {
    // A write that failed on the last page (the disk is full) ends the run
    // here rather than after the last page; the run then gives the file up.
    if (output_->failed())
      throw fileFailure(saveFileFailureReason(*output_));
    writer_->newPage();
    return;
  }
  if (!printer_.newPage() || printer_.printerState() == QPrinter::Error)
    throw printerFailure(MessageText::PrinterCannotNewPage);
}

void PrinterSurface::drawText(double x, double y, const QString &text, const Font &font) {
  const FontInUse &use = fontInUse(font);
  if (!paintedFont_ || paintedFont_->points != font.points || paintedFont_->bold != font.bold) {
    painter_->setFont(use.font);
    paintedFont_ = font;
  }
  const double ascent = use.metrics.ascent();
  const double s = scale();
  painter_->drawText(QPointF(x * s, y * s + ascent), text);
}

void PrinterSurface::endDocument() {
  if (output_) {
    const QString reason = closeOutputFile(true);
    if (!reason.isEmpty())
      throw fileFailure(reason);
    return;
  }
  const bool ended = painter_->end();
  painter_.reset();
  if (!ended || printer_.printerState() == QPrinter::Error)
    throw printerFailure(MessageText::PrinterReportedError);
}

void PrinterSurface::abortDocument() noexcept {
  if (output_) {
    closeOutputFile(false);
    return;
  }
  if (painter_) {
    printer_.abort();
    if (painter_->isActive())
      painter_->end();
    painter_.reset();
  }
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
