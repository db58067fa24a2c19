/*
 * Lays out a stretching title followed by the added actions and realigns the title when the layout
 * direction changes. It also derives the size of a drill-down from the outermost window above the
 * widget that opens it.
 */
#include "app/ui/view/operator/drill_down_title_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "app/ui/style/edge_alignment.h"

DrillDownTitleBar::DrillDownTitleBar(const QString& title, QWidget* parent)
    : QWidget(parent), title_(new QLabel(title)), layout_(new QHBoxLayout(this)) {
  setObjectName(QStringLiteral("drillDownTitleBar"));
  title_->setObjectName(QStringLiteral("drillDownTitle"));
  QFont font = title_->font();
  font.setPixelSize(15);
  title_->setFont(font);
  // Plain text, so that markup characters in a title show as typed.
  title_->setTextFormat(Qt::PlainText);
  layout_->setContentsMargins(16, 8, 8, 8);
  layout_->addWidget(title_, 1);
  title_->setAlignment(leadingEdge(*this) | Qt::AlignVCenter);
}

void DrillDownTitleBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A Latin title on an Arabic page keeps to the page's leading edge.
  if (event->type() == QEvent::LayoutDirectionChange) title_->setAlignment(leadingEdge(*this) | Qt::AlignVCenter);
}

void DrillDownTitleBar::addAction(QWidget* action) { layout_->addWidget(action); }

QSize DrillDownTitleBar::preferredSize(const QWidget* anchor) {
  if (!anchor) return {960, 640};
  // Climbs through parent windows until one has no parent: a main window of 1000 by 800 gives 850
  // by 680.
  const QWidget* window = anchor->window();
  while (window->parentWidget()) window = window->parentWidget()->window();
  return window->size() * 0.85;
}
