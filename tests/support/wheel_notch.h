#pragma once

#include <QApplication>
#include <QCursor>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <qtestspontaneevent.h>

// A mouse whose wheel turns in notches: no pixel deltas, as a touchpad would send. Widgets tell
// the two apart (a tab bar scrolls its tabs for pixels and switches tabs for notches).
inline const QPointingDevice* wheelMouse() {
  static const QPointingDevice* const device = new QPointingDevice(
      QStringLiteral("wheel mouse"), 4711, QInputDevice::DeviceType::Mouse, QPointingDevice::PointerType::Generic,
      QInputDevice::Capability::Position | QInputDevice::Capability::Scroll, 1, 3, QString(), {}, qApp);
  return device;
}

// `notches` turns of a wheel mouse's wheel (positive: away from the user, or to the left when
// `horizontal`) with the pointer over `widget`'s centre, delivered as the window system delivers
// them: to the window, which hands it to the widget under the pointer, passed on to its parents
// while unaccepted, giving focus by the focus policy on the way.
inline void turnWheel(QWidget* widget, int notches, bool horizontal = false) {
  QWidget* window = widget->window();
  const QPoint at = widget->mapTo(window, widget->rect().center());
  const QPointF global = window->mapToGlobal(QPointF(at));
  // The pointer goes back where it was: a widget it stays over later (a carousel that pauses
  // under it) would see a hover of this test's.
  const QPoint pointer = QCursor::pos();
  QCursor::setPos(global.toPoint());
  const int step = notches > 0 ? QWheelEvent::DefaultDeltasPerStep : -QWheelEvent::DefaultDeltasPerStep;
  const QPoint angle = horizontal ? QPoint(step, 0) : QPoint(0, step);
  for (int i = 0; i < qAbs(notches); ++i) {
    QWheelEvent event(QPointF(at), global, QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false,
                      Qt::MouseEventNotSynthesized, wheelMouse());
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(window->windowHandle(), &event);
  }
  QCursor::setPos(pointer);
}
