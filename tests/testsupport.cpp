#include "tests/testsupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <cctype>
#include <stdexcept>

#include <sys/stat.h>

namespace testsupport {

ScratchDir::ScratchDir() {
  if (!dir_.isValid())
    throw std::runtime_error("cannot create a temporary folder");
}

QString ScratchDir::file(const QString &relative) const {
  return dir_.filePath(relative);
}

void ScratchDir::write(const QString &relative, const QByteArray &bytes) const {
  const QString full = file(relative);
  QDir().mkpath(QFileInfo(full).absolutePath());
  QFile f(full);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + full.toStdString());
}

QByteArray ScratchDir::read(const QString &relative) const {
  QFile f(file(relative));
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return f.readAll();
}

QByteArray commitJournal(const QByteArray &head, const QStringList &files,
                         const QList<QByteArray> &contents) {
  auto sum = [](const QByteArray &bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
  };
  QByteArray text = head + '\n';
  for (qsizetype i = 0; i < files.size(); ++i)
    text += QByteArray::number(contents[i].size()) + ' ' + sum(contents[i]) + ' ' +
            files[i].toUtf8().toPercentEncoding() + '\n';
  return text + "end " + sum(text) + '\n';
}

std::string fileKind(const QString &path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
    return "missing";
  if (S_ISREG(st.st_mode))
    return "file";
  if (S_ISDIR(st.st_mode))
    return "folder";
  if (S_ISLNK(st.st_mode))
    return "link";
  if (S_ISFIFO(st.st_mode))
    return "pipe";
  return "other";
}

std::string testNameOf(const char *description) {
  std::string name;
  for (const char *c = description; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

int comboTextRoom(const QComboBox *list) {
  QStyleOptionComboBox option;
  option.initFrom(list);
  return list->style()
      ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
      .width();
}

void pressListKey(QComboBox *list, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget *popup = QApplication::activePopupWidget();
  QWidget *target = list;
  if (popup && popup->isAncestorOf(list->view()))
    target = list->view();
  QTest::keyClick(target, key, modifiers);
}

bool withContextMenu(QWidget *box, const std::function<void(QMenu *)> &act) {
  bool opened = false;
  // The menu runs its own event loop: it is found and handled from there.
  QObject context;
  QTimer::singleShot(0, &context, [&] {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
      return;
    opened = true;
    act(menu);
    if (menu->isVisible())
      menu->close();
  });
  QWidget *window = box->window();
  const bool wasActive = window->isActiveWindow();
  const QPoint at = box->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
  QCoreApplication::sendEvent(box, &event);
  QCoreApplication::processEvents();
  // A window system gives the window its activation back when the menu goes;
  // the offscreen one leaves that to us.
  if (wasActive && !window->isActiveWindow()) {
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
  }
  return opened;
}

QStringList pasteThroughContextMenu(QWidget *box, const QString &text, const QString &item) {
  QGuiApplication::clipboard()->setText(text);
  QStringList offered;
  withContextMenu(box, [&](QMenu *menu) {
    QAction *chosen = nullptr;
    for (QAction *action : menu->actions()) {
      if (action->isSeparator())
        continue;
      const QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
      offered << caption;
      if (caption == item && action->isEnabled())
        chosen = action;
    }
    if (chosen)
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
  });
  return offered;
}

} // namespace testsupport
