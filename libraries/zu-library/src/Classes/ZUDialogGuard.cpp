/*
 * Collects the dialog's container and strong references; a null dialog gives an empty guard.
 */
#include "ZUDialogGuard.h"

#include "ZUDialog.h"

namespace zu::dialog {

Guard::Guard(Dialog* d) : dialog(d), container(d ? d->getContainer() : nullptr), keep_(d) {}

}  // namespace zu::dialog
