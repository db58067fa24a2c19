/*
 * Frames a view as a frameless popup: the constructor fixes its size and place over the parent's
 * window, each resize cuts the rounded outline anew and the first show dims that window.
 */
#include "app/ui/widget/chart_drill_down_dialog.h"

#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include "reactive/modal_barrier.h"

ChartDrillDownDialog::ChartDrillDownDialog(QWidget* content, QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  // At least 240 x 160, then capped by the window: a 200 x 300 hint becomes 240 x 300, or 240 x
  // 250 in a window 250 high.
  QSize size = content->sizeHint().expandedTo(QSize(240, 160));
  if (parent) {
    const QRect window = parent->window()->geometry();
    size = size.boundedTo(window.size());
    resize(size);
    move(window.center() - QPoint(size.width() / 2, size.height() / 2));
  } else {
    resize(size);
  }
}

ChartDrillDownDialog* ChartDrillDownDialog::showFor(QWidget* content, QWidget* parent) {
  auto* dialog = new ChartDrillDownDialog(content, parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->QDialog::open();
  return dialog;
}

void ChartDrillDownDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  // A mask is a fixed region that does not follow the widget, so a new size needs a new one.
  setMask(QRegion(path.toFillPolygon().toPolygon()));
}

// dimmed_ keeps a repeated show event from stacking a second barrier.
void ChartDrillDownDialog::showEvent(QShowEvent* event) {
  // The barrier goes with the dialog (finished or deleted).
  if (!dimmed_ && parentWidget()) new reactive::ModalBarrier(parentWidget()->window(), this);
  dimmed_ = true;
  QDialog::showEvent(event);
}
