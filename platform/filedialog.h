#pragma once

// The file dialogs of every window (data files, communication-book files,
// test-data files) go through this service so that tests answer them from a
// script. Filters are written the way the program keeps them: "label
// (*.dat)|*.dat" pairs separated by "|"; the empty filter offers every file.

#include <QString>

#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace kt36::platform {

class FileDialogService {
public:
  virtual ~FileDialogService() = default;
  // The chosen file, or nothing when the user cancelled. `proposedName` is
  // the name the dialog opens with (empty: none).
  virtual std::optional<QString> openFile(QWidget *owner, const QString &filter,
                                          const QString &proposedName = QString()) = 0;
  virtual std::optional<QString> saveFile(QWidget *owner, const QString &filter,
                                          const QString &proposedName) = 0;
};

FileDialogService &fileDialogs();
// Installs a service; nullptr restores the Qt dialogs. Not owned.
void setFileDialogService(FileDialogService *service);

// "Data File (*.dat)|*.dat" to the Qt form "Data File (*.dat)".
QString qtFilter(const QString &filter);

// Test double: answers from a queue (nothing left: cancel) and records what it
// was asked.
class ScriptedFileDialog : public FileDialogService {
public:
  ScriptedFileDialog();           // installs itself
  ~ScriptedFileDialog() override; // restores the Qt dialogs
  void answer(std::optional<QString> path) { answers_.push_back(std::move(path)); }
  std::optional<QString> openFile(QWidget *owner, const QString &filter,
                                  const QString &proposedName = QString()) override;
  std::optional<QString> saveFile(QWidget *owner, const QString &filter,
                                  const QString &proposedName) override;

  struct Asked {
    bool save;
    QString filter;
    QString proposedName;
  };
  std::vector<Asked> asked;

private:
  std::optional<QString> next();
  std::deque<std::optional<QString>> answers_;
};

} // namespace kt36::platform
