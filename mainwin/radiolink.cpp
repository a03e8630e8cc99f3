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
  }
  LinkHost host;
  RadioOperations operations;
};

} // namespace

void attachRadioLink(frmMain &window) {
  QPointer<RadioLinkHolder> link(new RadioLinkHolder(&window));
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
  // Filled in with the link's operation state.
  return false;
}

} // namespace kt36::mainwin
