// Opens and closes a dialog with the library's own copy of the platform.
#include <QApplication>

#include "platform/ui/Form.h"

extern "C" __attribute__((visibility("default"))) void ApriChiudiForm()
{
    plat::Dialog d(QApplication::activeWindow());
    d.show();
    d.hide();
}
