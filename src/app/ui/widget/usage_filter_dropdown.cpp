/*
 * Fills a combo box through two callbacks that bind installs: one rebuilds the labels and current
 * index, the other writes a picked index to the selection. Changes to the list or the selection
 * come back through refresh; before bind both callbacks are empty and do nothing.
 */
#include "app/ui/widget/usage_filter_dropdown.h"

#include <QAbstractItemView>
#include <QGraphicsDropShadowEffect>
#include <QSignalBlocker>

UsageFilterDropdown::UsageFilterDropdown(bool smallType, QWidget* parent) : QComboBox(parent) {
  setObjectName(QStringLiteral("usageFilterDropdown"));
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // Underlined by one pixel, like a text field, rather than boxed.
  setStyleSheet(QStringLiteral("QComboBox { border: none; border-bottom: 1px solid palette(mid); padding: 2px 4px; }"));
  if (smallType) {
    QFont small = font();
    // A font sized in pixels reports a point size of -1, so its pixel size is scaled instead,
    // never below 1.
    if (small.pointSizeF() > 0) small.setPointSizeF(small.pointSizeF() * kSmallScale);
    else small.setPixelSize(qMax(1, qRound(small.pixelSize() * kSmallScale)));
    setFont(small);
    view()->setFont(small);
  }
  auto* shadow = new QGraphicsDropShadowEffect(view());
  shadow->setBlurRadius(kMenuElevation);
  shadow->setOffset(0, kMenuElevation / 4);
  shadow->setColor(QColor(0, 0, 0, 90));
  view()->setGraphicsEffect(shadow);
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (choose_ && index >= 0) choose_(index);
  });
}

void UsageFilterDropdown::refresh() {
  if (!rebuild_) return;
  const Choices choices = rebuild_();
  // Refilling moves the current index several times; blocked signals keep listeners from seeing
  // those steps.
  const QSignalBlocker quiet(this);
  clear();
  addItems(choices.labels);
  setCurrentIndex(choices.current);
}

void UsageFilterDropdown::showPopup() {
  QComboBox::showPopup();
  QWidget* popup = view()->window();
  if (!popupBox_ || !popup || popup == window()) return;
  const QRect box(popupBox_->mapToGlobal(QPoint(0, 0)), popupBox_->size());
  QRect shown = popup->geometry();
  shown.setWidth(qMin(shown.width(), box.width()));
  // QRect::right() is left + width - 1, hence the + 1: a box from 100 of width 200 lets a 150-wide
  // list start at 100 to 150.
  shown.moveLeft(qBound(box.left(), shown.left(), box.right() + 1 - shown.width()));
  popup->setMinimumWidth(0);
  popup->setGeometry(shown);
}
