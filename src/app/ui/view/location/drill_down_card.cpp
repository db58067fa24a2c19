/*
 * Supplies the cards, tiles and rows that the drill-down dialogs are put together from. A
 * DrillDownCard places its parts in a row and runs its callback when the left button is released
 * over it. The static helpers return widgets without a parent, which the caller must add to a
 * layout.
 */
#include "app/ui/view/location/drill_down_card.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/view/location/my_highlight_info_widget.h"

// Null parts are skipped, and the title column takes the spare width. `bordered` changes just the
// colours: whether the card can be tapped depends on `onTap` alone.
DrillDownCard::DrillDownCard(QWidget* leading, QWidget* title, QWidget* subtitle, std::function<void()> onTap,
                             bool bordered, QWidget* trailing)
    : onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("drillDownCard"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(
      bordered
          ? QStringLiteral("DrillDownCard { background: white; border: 1px solid #5E5E5E; border-radius: 12px; }")
          : QStringLiteral("DrillDownCard { background: #F7F7F7; border: 1px solid #E2E2E2; border-radius: 12px; }"));
  if (onTap_) setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 10, 12, 10);
  row->setSpacing(10);
  if (leading) row->addWidget(leading, 0, Qt::AlignVCenter);
  auto* column = new QVBoxLayout;
  column->setSpacing(6);
  if (title) column->addWidget(title);
  if (subtitle) column->addWidget(subtitle);
  row->addLayout(column, 1);
  if (trailing) row->addWidget(trailing, 0, Qt::AlignVCenter);
}

// Qt sends the release to where the press began, even if the pointer has since moved away. The
// rect() test drops such a release, so dragging off the card cancels the tap.
void DrillDownCard::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    // The tap may close what holds the card: run a copy.
    const auto tap = onTap_;
    tap();
  }
}

// `rows` must not be null: the new layout is written through it. The returned card owns that
// layout.
QFrame* DrillDownCard::raisedCard(QVBoxLayout** rows) {
  auto* card = new QFrame;
  card->setObjectName(QStringLiteral("raisedCard"));
  card->setAttribute(Qt::WA_StyledBackground);
  card->setStyleSheet(
      QStringLiteral("#raisedCard { background: white; border: 1px solid #E0E0E0;"
                     " border-bottom: 2px solid #CFCFCF; border-radius: 10px; }"));
  *rows = new QVBoxLayout(card);
  (*rows)->setContentsMargins(8, 6, 8, 6);
  (*rows)->setSpacing(4);
  return card;
}

// Without `tappable` the plain tile is returned and `onTap` is dropped. With `tappable` but no
// `onTap` the tile looks like a button and does nothing.
QWidget* DrillDownCard::countTile(qint64 count, const QString& label, bool tappable, std::function<void()> onTap) {
  auto* info = new MyHighlightInfoWidget(QString::number(count), label);
  if (!tappable) return info;
  auto* button = new QPushButton;
  button->setObjectName(QStringLiteral("countTile"));
  button->setProperty("caption", label);
  button->setFixedWidth(100);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(
      QStringLiteral("QPushButton { background: white; border: 1px solid #5E5E5E; border-radius: 8px; }"
                     " QPushButton:pressed { background: #EEEEEE; }"));
  auto* layout = new QVBoxLayout(button);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(info);
  // The info widget covers most of the button, so mouse events have to pass through it to reach
  // the button.
  info->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A push button's size hint follows its own text and icon, not a layout inside it, so the height
  // is set by hand. The 8 is the 4-pixel margin above and below: a hint of 40 gives 48.
  button->setMinimumHeight(info->sizeHint().height() + 8);
  if (onTap) QObject::connect(button, &QPushButton::clicked, button, std::move(onTap));
  return button;
}

QWidget* DrillDownCard::areaTile(const QString& area) {
  auto* tile = new MyHighlightInfoWidget(area + QStringLiteral(" sq"), QStringLiteral("Area"));
  tile->setObjectName(QStringLiteral("areaTile"));
  return tile;
}

// Takes over both widgets. A blank `right` tile is deleted at once, as nothing else would own it,
// so callers must not use that pointer afterwards.
QWidget* DrillDownCard::tileRow(QWidget* left, QWidget* right) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(left);
  if (right) {
    const auto* info = qobject_cast<MyHighlightInfoWidget*>(right);
    if (info && info->isBlank()) delete right;
    else layout->addWidget(right);
  }
  layout->addStretch();
  return row;
}

QFrame* DrillDownCard::divider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
  return line;
}
