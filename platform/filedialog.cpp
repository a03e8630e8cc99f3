/*
 * Sends file questions through one replaceable service pointer: while it is null, the Qt dialogs
 * answer. A scripted dialog puts itself there when constructed, then logs each request and takes
 * its reply from the front of a queue. An empty path from Qt becomes nullopt, so callers test for
 * cancelling in one way.
 */
#include "platform/filedialog.h"

#include <QFileDialog>
#include <QStringList>

namespace kt36::platform {

namespace {

class QtFileDialogs : public FileDialogService {
public:
  std::optional<QString> openFile(QWidget *owner, const QString &filter,
                                  const QString &proposedName) override {
    const QString path =
        QFileDialog::getOpenFileName(owner, QString(), proposedName, qtFilter(filter));
    if (path.isEmpty())
      return std::nullopt;
    return path;
  }
  std::optional<QString> saveFile(QWidget *owner, const QString &filter,
                                  const QString &proposedName) override {
    const QString path =
        QFileDialog::getSaveFileName(owner, QString(), proposedName, qtFilter(filter));
    if (path.isEmpty())
      return std::nullopt;
    return path;
  }
};

// Returns the pointer by reference, so the setter assigns through the same function the readers
// call.
FileDialogService *&installedService() {
  static FileDialogService *service = nullptr;
  return service;
}

} // namespace

FileDialogService &fileDialogs() {
  static QtFileDialogs real;
  return installedService() ? *installedService() : real;
}

void setFileDialogService(FileDialogService *service) {
  installedService() = service;
}

// Keeps the parts at even positions, the labels: "A (*.a)|*.a|B (*.b)|*.b" becomes "A (*.a);;B
// (*.b)". An empty filter splits into one empty part and stays empty.
QString qtFilter(const QString &filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  for (qsizetype i = 0; i < parts.size(); i += 2)
    entries << parts.at(i);
  return entries.join(QStringLiteral(";;"));
}

ScriptedFileDialog::ScriptedFileDialog() {
  setFileDialogService(this);
}

ScriptedFileDialog::~ScriptedFileDialog() {
  // A service installed after this one stays in place.
  if (installedService() == this)
    setFileDialogService(nullptr);
}

std::optional<QString> ScriptedFileDialog::next() {
  std::optional<QString> a;
  if (!answers_.empty()) {
    a.swap(answers_.front());
    answers_.pop_front();
  }
  return a;
}

std::optional<QString> ScriptedFileDialog::openFile(QWidget *, const QString &filter,
                                                    const QString &proposedName) {
  asked.push_back({false, filter, proposedName});
  return next();
}

std::optional<QString> ScriptedFileDialog::saveFile(QWidget *, const QString &filter,
                                                    const QString &proposedName) {
  asked.push_back({true, filter, proposedName});
  return next();
}

} // namespace kt36::platform
