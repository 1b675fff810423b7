#include "dialogs/ModalBoxOnTop.h"

#include <QDialog>
#include <QWindow>

ModalBoxOnTop::ModalBoxOnTop([[maybe_unused]] QDialog& box) {
#ifdef KELMIR_HAVE_XCB
  // The box's native window exists from here on; Qt would tie it to the
  // asking window when it is shown.
  box.winId();
  if (QWindow* handle = box.windowHandle()) handle->setTransientParent(nullptr);
#endif
}
