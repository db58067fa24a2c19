/*
 * Pins a fixed-size strip of icon buttons to its parent's bottom corner and keeps it there. The
 * constructor puts an event filter on the parent, and place() works out the position again on each
 * resize or layout direction change the filter sees. Buttons join the layout after construction,
 * through addIconButton.
 */
#include "samples/chart/common/floating_button_row.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

namespace {
constexpr int kFloatingMargin = 16;
}  // namespace

// The parent must not be null: it is watched here and measured in place().
FloatingButtonRow::FloatingButtonRow(QSize size, QWidget* parent) : QWidget(parent) {
  setFixedSize(size);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The leading stretch takes the spare width, so buttons gather at the trailing edge in the order
  // they are added.
  layout->addStretch();
  parent->installEventFilter(this);
  place();
}

QToolButton* FloatingButtonRow::addIconButton(const QIcon& icon, QSize box, int iconSize, const QString& name,
                                              int gap) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setIcon(icon);
  button->setIconSize(QSize(iconSize, iconSize));
  button->setFixedSize(box);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  auto* row = static_cast<QHBoxLayout*>(layout());
  if (gap > 0) row->addSpacing(gap);
  row->addWidget(button);
  return button;
}

bool FloatingButtonRow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
    place();
  return QWidget::eventFilter(watched, event);
}

void FloatingButtonRow::place() {
  const QRect area = parentWidget()->rect();
  // In a parent 400 wide, a row 120 wide starts at 400 - 120 - 16 = 264, or at 16 when laid out
  // right to left.
  const int x = isRightToLeft() ? kFloatingMargin : area.width() - width() - kFloatingMargin;
  move(x, area.height() - height() - kFloatingMargin);
  raise();
}
