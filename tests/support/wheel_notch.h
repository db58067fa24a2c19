#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <qtestspontaneevent.h>

// `notches` turns of the wheel (positive: away from the user) over `widget`'s centre, delivered
// as the window system delivers them: to the widget under the pointer, passed to its parents
// while unaccepted, and giving focus by the focus policy on the way.
inline void turnWheel(QWidget* widget, int notches) {
  QWidget* window = widget->window();
  const QPoint at = widget->mapTo(window, widget->rect().center());
  QWidget* target = window->childAt(at);
  if (!target) target = window;
  const QPointF local = target->mapFrom(window, at);
  const QPointF global = window->mapToGlobal(QPointF(at));
  for (int i = 0; i < qAbs(notches); ++i) {
    QWheelEvent event(local, global, QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(target, &event);
  }
}
