/*
 * Registers a compiled-in Qt resource once, however often it is called.
 */
#include "app/ui/view/server/signin_images.h"

#include <QtGlobal>

void initSigninImages() {
  static const bool done = [] {
    Q_INIT_RESOURCE(signin_images);
    return true;
  }();
  (void)done;
}
