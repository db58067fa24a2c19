/*
 * Covers a window with a dimming layer and sets a scrollable panel along its bottom edge. The
 * sheet is a child of the window and filters its events, so each resize of the window lays both
 * out again. Every way of closing here goes through close(), which emits closed() and then lets Qt
 * delete the sheet.
 */
#include "ui/bottom_sheet.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ui {

BottomSheet* BottomSheet::open(QWidget* window, QWidget* content, qreal heightShare) {
  auto* sheet = new BottomSheet(window, content, heightShare);
  sheet->show();
  sheet->raise();
  // Escape reaches keyPressEvent only while the sheet or something inside it has the focus.
  sheet->setFocus();
  return sheet;
}

BottomSheet::BottomSheet(QWidget* window, QWidget* content, qreal heightShare)
    : QWidget(window), panel_(new QScrollArea(this)), heightShare_(heightShare) {
  setObjectName(QStringLiteral("bottomSheet"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::StrongFocus);
  auto* scroll = static_cast<QScrollArea*>(panel_);
  scroll->setObjectName(QStringLiteral("bottomSheetPanel"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setBackgroundRole(QPalette::Window);
  scroll->setAutoFillBackground(true);
  scroll->setWidget(content);
  window->installEventFilter(this);
  // Comes last because place() reads the content's size through the scroll area.
  place();
}

void BottomSheet::place() {
  const QRect area = parentWidget()->rect();
  setGeometry(area);
  int wanted = 0;
  if (heightShare_ > 0) {
    wanted = qRound(area.height() * heightShare_);
  } else {
    const QWidget* content = static_cast<QScrollArea*>(panel_)->widget();
    const int width = area.width();
    wanted = (content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height()) + 2;
    wanted = qMax(wanted, content->minimumHeight());
  }
  // Content taller than the window scrolls inside the panel. In a window 800 high, a share of 0.6
  // gives a panel 480 high with its top at 320.
  const int height = qMin(area.height(), wanted);
  panel_->setGeometry(0, area.height() - height, area.width(), height);
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

void BottomSheet::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138)); }

void BottomSheet::mousePressEvent(QMouseEvent* event) {
  // A press that the panel's widgets ignore also arrives here, so the position is checked before
  // closing.
  if (!panel_->geometry().contains(event->position().toPoint())) close();
}

void BottomSheet::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void BottomSheet::closeEvent(QCloseEvent* event) {
  emit closed();
  QWidget::closeEvent(event);
}

}  // namespace ui
