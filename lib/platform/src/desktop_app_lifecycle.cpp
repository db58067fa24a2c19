/*
 * Turns application state changes into resumed(), emitted only on a change from not active to
 * active; starting out already active emits nothing.
 */
#include "platform/desktop_app_lifecycle.h"

#include <QGuiApplication>

namespace platform {

DesktopAppLifecycle::DesktopAppLifecycle(QObject* parent) : AppLifecycle(parent) {
  wasActive_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    const bool active = state == Qt::ApplicationActive;
    if (active && !wasActive_) emit resumed();
    wasActive_ = active;
  });
}

}  // namespace platform
