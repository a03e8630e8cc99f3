#include "mainwin/radiolink.h"

#include "link/linkhost.h"
#include "link/operations.h"
#include "link/radioimage.h"
#include "mainwin/dialoglauncher.h"
#include "mainwin/frmMain.h"

#include <QObject>
#include <QPointer>

namespace kt36::mainwin {

namespace {

// Owned by the window, so the port and the timers go with it.
class RadioLinkHolder : public QObject {
public:
  explicit RadioLinkHolder(frmMain *window) : QObject(window), operations(host, radioImage()) {
    operations.setSaveCommand([window] { return window->mnuFileSave_Click(); });
    // A command chosen while an operation runs would be refused: the window
    // shows those commands disabled for that time.
    operations.setBusyListener([window](bool busy) { window->enableRadioGuardedCommands(!busy); });
  }
  LinkHost host;
  RadioOperations operations;
};

// The link of the program's main window; there is one window at a time.
QPointer<RadioLinkHolder> &currentLink() {
  static QPointer<RadioLinkHolder> link;
  return link;
}

} // namespace

void attachRadioLink(frmMain &window) {
  QPointer<RadioLinkHolder> link(new RadioLinkHolder(&window));
  currentLink() = link;
  setDialogOpener(DialogId::RadioRead, [link](QWidget *owner) {
    if (link)
      link->operations.mnuProRead_Click(owner);
  });
  setDialogOpener(DialogId::RadioWrite, [link](QWidget *owner) {
    if (link)
      link->operations.MnuProWrite_Click(owner);
  });
  setDialogOpener(DialogId::RadioInfoRead, [link](QWidget *owner) {
    if (link)
      link->operations.ReadRMGDataFromRadio(owner);
  });
}

bool isRadioBusy() {
  const QPointer<RadioLinkHolder> &link = currentLink();
  return link && link->operations.isBusy();
}

} // namespace kt36::mainwin
