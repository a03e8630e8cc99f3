/*
 * Switches Qt's own texts by installing translators on the application object or taking them off.
 * The application does not own an installed translator, so a static list keeps each one alive
 * until the next switch empties it. Each switch clears that list first, so repeated calls do not
 * stack the same catalogue.
 */
#include "platform/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtDebug>

#include <memory>
#include <vector>

namespace kt36::platform {

namespace {

// The catalogues of the Qt modules the program uses that have texts of their
// own: the widgets and dialogs, and the serial port's error texts.
const char *const kCatalogues[] = {"qtbase_zh_CN", "qtserialport_zh_CN"};

QString &dirOverride() {
  static QString dir;
  return dir;
}

std::vector<std::unique_ptr<QTranslator>> &installedTranslators() {
  static std::vector<std::unique_ptr<QTranslator>> translators;
  return translators;
}

void removeInstalled() {
  // The application holds bare pointers, so they are taken off it before clear() destroys the
  // translators.
  for (const auto &t : installedTranslators())
    QCoreApplication::removeTranslator(t.get());
  installedTranslators().clear();
}

} // namespace

QString qtTranslationsDir() {
  return dirOverride().isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                 : dirOverride();
}

void setQtTranslationsDirForTests(const QString &dir) {
  dirOverride() = dir;
}

bool useQtTranslations(bool chinese) {
  if (!QCoreApplication::instance())
    return false;
  removeInstalled();
  if (!chinese)
    return true;
  bool all = true;
  for (const char *name : kCatalogues) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromLatin1(name), qtTranslationsDir())) {
      qWarning().noquote() << "Qt's texts stay English: no catalogue" << name << "in"
                           << qtTranslationsDir();
      // One missing catalogue does not stop the other: with only qtbase_zh_CN found, that one is
      // installed and the result is still false.
      all = false;
      continue;
    }
    QCoreApplication::installTranslator(translator.get());
    installedTranslators().push_back(std::move(translator));
  }
  return all;
}

} // namespace kt36::platform
