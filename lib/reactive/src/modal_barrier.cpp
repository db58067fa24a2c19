/*
 * Paints a black layer, 138/255 or about 54 percent opaque, over a window while a dialog is up,
 * following the window's size through an event filter.
 */
#include "reactive/modal_barrier.h"

#include <QDialog>
#include <QEvent>
#include <QPainter>

namespace reactive {

ModalBarrier::ModalBarrier(QWidget* window, QDialog* dialog) : QWidget(window) {
  setObjectName("modalBarrier");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  window->installEventFilter(this);
  connect(dialog, &QDialog::finished, this, &QObject::deleteLater);
  // Covers a dialog deleted without ever finishing.
  connect(dialog, &QObject::destroyed, this, &QObject::deleteLater);
  setGeometry(window->rect());
  show();
  raise();
}

bool ModalBarrier::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  // A child added later would otherwise stack above the barrier and stay undimmed.
  if (watched == parentWidget() && event->type() == QEvent::ChildAdded) raise();
  return QWidget::eventFilter(watched, event);
}

void ModalBarrier::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138)); }

}  // namespace reactive
