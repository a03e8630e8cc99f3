#pragma once

// The printer as the section printers see it: a font size and weight, a
// current position, the printable area, the page number, text widths, printing
// a text, a new page and the end of the document. Positions are in twips
// (1/1440 inch) from the top left of the printable area; font sizes in points.
//
// Pages start lazily: NewPage only closes the page, and the next page begins
// with the next Print. The page break that ends every section therefore never
// leaves a blank page at the end of the document, and a run that prints
// nothing at all makes no document.
//
// Two kinds of printer stand behind the one surface: PrinterSurface draws on a
// QPrinter (a real printer or a PDF file), RecordingSurface keeps every text
// with its position and font for the tests.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QPainter;
class QPdfWriter;
class QPrinter;

namespace kt36::platform {
class SaveFile;
}

namespace kt36 {

enum class MessageText;

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPoint = 20.0;

// A failure of the printer or of its output (the printer cannot start, it
// reports an error, the file cannot be written). Ends the print run.
class PrintFailure : public std::runtime_error {
public:
  explicit PrintFailure(const QString &reason);
  const QString &reason() const { return reason_; }

private:
  QString reason_;
};

class PrintSurface {
public:
  virtual ~PrintSurface();
  PrintSurface(const PrintSurface &) = delete;
  PrintSurface &operator=(const PrintSurface &) = delete;

  double FontSize() const { return font_.points; }
  void setFontSize(double points) { font_.points = points; }
  bool FontBold() const { return font_.bold; }
  void setFontBold(bool bold) { font_.bold = bold; }

  // Where the next text starts: its left and top edge.
  double CurrentX() const { return x_; }
  void setCurrentX(double x) { x_ = x; }
  double CurrentY() const { return y_; }
  void setCurrentY(double y) { y_ = y; }

  // The printable area of the page.
  double ScaleWidth() const { return area().width(); }
  double ScaleHeight() const { return area().height(); }

  // 1 on the first page of the document, one more after each NewPage.
  int Page() const { return page_; }

  // The width of a text and the height of one line, in the current font.
  double TextWidth(const QString &text) const;
  double TextHeight() const { return lineHeight(font_); }

  // Draws the text at the current position. A CR LF pair starts a new line at
  // the left edge; after the text the position is at the left edge of the
  // next line. Any other control character (a TAB, ESC or DEL in a name)
  // prints, and is measured, as a blank: it shows no box and moves nothing.
  void Print(const QString &text);
  // Ends the current page; printing continues at the top left of the next.
  void NewPage();
  // Ends the document and releases it for printing.
  void EndDoc();
  // Gives the document up after a failure: nothing more is printed and what
  // was begun is withdrawn where the printer allows (the unfinished output
  // file is dropped; whatever the path named before stays as it was). Never
  // throws.
  void Abort() noexcept;

  // Pages that hold printed text so far.
  int pagesBegun() const { return pagesBegun_; }

protected:
  PrintSurface() = default;

  struct Font {
    double points = 10;
    bool bold = false;
  };

  // The printable area in twips.
  virtual QSizeF area() const = 0;
  virtual double measure(const QString &text, const Font &font) const = 0;
  virtual double lineHeight(const Font &font) const = 0;
  // The document's first page, then each further page.
  virtual void beginDocument() = 0;
  virtual void beginPage() = 0;
  // One line of text with its top left corner at (x, y).
  virtual void drawText(double x, double y, const QString &text, const Font &font) = 0;
  virtual void endDocument() = 0;
  virtual void abortDocument() noexcept = 0;

private:
  static QString printable(const QString &text);
  void startPageIfDue();

  Font font_;
  double x_ = 0;
  double y_ = 0;
  int page_ = 1;
  int pagesBegun_ = 0;
  bool pageOpen_ = false;
  bool documentOpen_ = false;
};

// Prints on a QPrinter (a printer, or a PDF file where the printer has an
// output file name). The printer is not owned and must outlive the surface.
//
// A PDF file is written as a temporary beside the file the path names and put
// in its place only when the whole document is written, flushed to the disk
// and closed: a failure (the disk fills, even with the last bytes of the PDF;
// a section fails) leaves whatever the path named as it was and removes the
// temporary alone. The path passes the gate of every file the user names
// (core/userfile.h) before anything is opened: a folder, a device, a pipe or
// a loop of links, a file of the open data (the data file, its .fre or .ted
// companion, by any name or link) and a name the save keeps for itself are
// refused.
class PrinterSurface : public PrintSurface {
public:
  explicit PrinterSurface(QPrinter &printer);
  ~PrinterSurface() override;

protected:
  QSizeF area() const override;
  double measure(const QString &text, const Font &font) const override;
  double lineHeight(const Font &font) const override;
  void beginDocument() override;
  void beginPage() override;
  void drawText(double x, double y, const QString &text, const Font &font) override;
  void endDocument() override;
  void abortDocument() noexcept override;

private:
  // Device pixels per twip.
  double scale() const;
  QFont fontOf(double points, bool bold) const;
  struct FontInUse {
    double points;
    bool bold;
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, qreal> widths; // in device pixels
  };
  FontInUse &fontInUse(const Font &font) const;
  QString outputName() const;
  void openOutputFile();
  // Ends the drawing on the file and the file itself: put in place when
  // `keep`, dropped otherwise. The system's reason when keeping failed, else
  // the empty text.
  QString closeOutputFile(bool keep) noexcept;
  PrintFailure fileFailure(const QString &reason) const;
  // `text`: what the printer did.
  PrintFailure printerFailure(MessageText text) const;

  QPrinter &printer_;
  // The faces the text is set in, for the language of the run.
  QStringList faces_;
  mutable std::deque<FontInUse> fonts_;
  mutable double scale_ = 0;
  // The font the painter has, while it has one of ours.
  std::optional<Font> paintedFont_;
  std::unique_ptr<QPainter> painter_;
  // Printing to a file: the file and the PDF writer that draws on it.
  std::unique_ptr<platform::SaveFile> output_;
  std::unique_ptr<QPdfWriter> writer_;
};

// Keeps every text the sections print, page by page, with position and font.
// Widths and line heights follow a fixed rule, so that tests can compute
// positions: a character is half the font size wide (a character outside
// Latin-1 the full size), a line 1.2 times the font size high.
class RecordingSurface : public PrintSurface {
public:
  struct Text {
    int page = 0; // physical page, from 1
    double x = 0;
    double y = 0;
    double points = 0;
    bool bold = false;
    QString text;
  };

  // The printable area in twips; A4 less 10 mm margins unless said.
  explicit RecordingSurface(QSizeF area = QSizeF(10772, 15704));

  const std::vector<Text> &texts() const { return texts_; }
  // The texts of one physical page, in printing order.
  std::vector<Text> textsOnPage(int page) const;
  bool ended() const { return ended_; }
  bool aborted() const { return aborted_; }

  // The next Print fails as a printer would (tests of the failure paths):
  // after `printsBeforeFailure` more successful prints.
  void failAfter(int printsBeforeFailure) { failAfter_ = printsBeforeFailure; }

protected:
  QSizeF area() const override { return area_; }
  double measure(const QString &text, const Font &font) const override;
  double lineHeight(const Font &font) const override;
  void beginDocument() override;
  void beginPage() override;
  void drawText(double x, double y, const QString &text, const Font &font) override;
  void endDocument() override { ended_ = true; }
  void abortDocument() noexcept override { aborted_ = true; }

private:
  QSizeF area_;
  std::vector<Text> texts_;
  int page_ = 0;
  bool ended_ = false;
  bool aborted_ = false;
  int failAfter_ = -1;
};

} // namespace kt36
