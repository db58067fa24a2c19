#include "app/ui/resources/app_images.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must run outside any namespace; the images live in a static library.
void initAppImages() {
  static const bool done = [] {
    Q_INIT_RESOURCE(images);
    return true;
  }();
  (void)done;
}
