#include "app/ui/view/settings/sheet_overlay.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

SheetOverlay::SheetOverlay(QWidget* window, QWidget* panel, Placement placement, int inset)
    : QWidget(window), window_(window), panel_(panel), placement_(placement), inset_(inset) {
  setObjectName(QStringLiteral("sheetOverlay"));
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  panel_->setParent(this);
  window->installEventFilter(this);
  place();
  show();
  raise();
  setFocus();
}

void SheetOverlay::dismiss() {
  if (dismissed_) return;
  dismissed_ = true;
  hide();
  emit dismissed();
  deleteLater();
}

void SheetOverlay::place() {
  if (!window_) return;
  setGeometry(window_->rect());
  const QSize hint = panel_->sizeHint();
  if (placement_ == Placement::Bottom) {
    const int w = width() - 2 * inset_;
    // A panel may ask for more than its hint (a long list) with the property "preferredHeight".
    const int wanted = qMax(hint.height(), panel_->property("preferredHeight").toInt());
    const int h = qMin(wanted, height() * 3 / 4);
    panel_->setGeometry(inset_, height() - inset_ - h, qMax(w, 0), h);
  } else {
    const int w = qMin(qMax(hint.width(), panel_->minimumWidth()), width() - 2 * inset_);
    const int h = qMin(hint.height(), height() - 2 * inset_);
    panel_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
  }
}

bool SheetOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

void SheetOverlay::mousePressEvent(QMouseEvent* event) {
  if (!panel_->geometry().contains(event->position().toPoint())) dismiss();
}

void SheetOverlay::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    dismiss();
    return;
  }
  QWidget::keyPressEvent(event);
}

void SheetOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 138));  // the usual modal barrier, 54 % black
}
