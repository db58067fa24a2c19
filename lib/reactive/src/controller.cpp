/*
 * Lets initialize() and close() take effect once each; a controller closed before the next event
 * loop turn never gets onReady.
 */
#include "reactive/controller.h"

#include <QTimer>

namespace reactive {

void Controller::initialize() {
  if (initialized_ || closed_) return;
  initialized_ = true;
  onInit();
  QTimer::singleShot(0, this, [this] {
    if (!closed_) onReady();
  });
}

void Controller::close() {
  if (closed_) return;
  closed_ = true;
  onClose();
  emit closed();
}

}  // namespace reactive
