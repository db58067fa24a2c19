/*
 * Covers a window with a translucent child widget and lays one panel on it. The constructor takes
 * over the panel, watches the window for resizes and calls place(), which reads the panel's size
 * hint and its preferred size properties, so these must be set beforehand. A press beside the
 * panel and the Esc or Back key lead to dismiss(), which hides the layer, emits dismissed() and
 * leaves the deletion to the event loop.
 */
#include "app/ui/view/settings/sheet_overlay.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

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
  // Keys arrive here only while the focus is on the layer or on a panel child that passes them up.
  setFocus();
}

SheetOverlay* SheetOverlay::information(QWidget& page, const QString& name, const QList<QWidget*>& content, int width) {
  auto* panel = new QFrame;
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::NoFrame);
  panel->setAutoFillBackground(true);
  QPalette colours = panel->palette();
  colours.setColor(QPalette::Window, page.palette().color(QPalette::HighlightedText));
  panel->setPalette(colours);
  panel->setProperty("preferredWidth", width);
  auto* shadow = new QGraphicsDropShadowEffect(panel);
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 6);
  shadow->setColor(QColor(0, 0, 0, 160));
  panel->setGraphicsEffect(shadow);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(24, 20, 24, 20);
  for (QWidget* widget : content) column->addWidget(widget);
  return new SheetOverlay(page.window(), panel, Placement::Center, 20);
}

void SheetOverlay::dismiss() {
  // Keeps dismissed() from being emitted twice when a second call comes before the deferred
  // deletion.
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
    // In a window 800 high, a wish for 948 is cut to 600.
    const int h = qMin(wanted, height() * 3 / 4);
    panel_->setGeometry(inset_, height() - inset_ - h, qMax(w, 0), h);
  } else {
    // A panel may ask for more width than its hint with the property "preferredWidth".
    const int wanted = std::max({hint.width(), panel_->minimumWidth(), panel_->property("preferredWidth").toInt()});
    // With an inset of 20, a 360-pixel window allows at most 320, so a preferred width of 500
    // shrinks to that.
    const int w = qMin(wanted, width() - 2 * inset_);
    const int h = qMin(hint.height(), height() - 2 * inset_);
    panel_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
  }
}

bool SheetOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

void SheetOverlay::mousePressEvent(QMouseEvent* event) {
  // Presses that the panel's widgets ignore travel up to this parent, hence the position check.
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
