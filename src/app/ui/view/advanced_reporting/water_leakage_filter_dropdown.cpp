#include "app/ui/view/advanced_reporting/water_leakage_filter_dropdown.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

WaterLeakageFilterDropdown::WaterLeakageFilterDropdown(const QString& caption, int width, QWidget* parent)
    : QFrame(parent), caption_(new QLabel(caption)), dropdown_(new UsageFilterDropdown) {
  setObjectName(QStringLiteral("waterLeakageFilter"));
  // Drawn in the palette's colours, so a change of theme follows; a mid tone, as the on-secondary tone
  // is white in the light theme and the box would vanish on the sheet.
  setStyleSheet(
      QStringLiteral("#waterLeakageFilter { border: 2px solid palette(mid); border-radius: 4px; }"
                     "#waterLeakageFilter QLabel { color: palette(highlight); }"));
  QFont small = caption_->font();
  small.setPixelSize(11);
  caption_->setFont(small);
  caption_->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
  dropdown_->setFont(small);
  dropdown_->view()->setTextElideMode(Qt::ElideRight);
  dropdown_->setPopupBox(this);
  fitWidth(width);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(5, 5, 5, 5);
  layout->setAlignment(Qt::AlignBottom | Qt::AlignTrailing);
  layout->addWidget(caption_, 0, Qt::AlignTrailing);
  layout->addWidget(dropdown_);
}

void WaterLeakageFilterDropdown::fitWidth(int width) {
  setFixedWidth(qRound(width / 1.32));
  // As wide as the box allows, never wider: the list opens within the box.
  dropdown_->view()->setMinimumWidth(qMin(qRound(width / 1.5), qRound(width / 1.32) - 10));
  dropdown_->setMinimumWidth(qRound(width / 1.32 / 2));
}

void WaterLeakageFilterDropdown::showEvent(QShowEvent* event) {
  // The sheet stays open while its window is resized: the box follows the window's width.
  if (window() != watched_) {
    if (watched_) watched_->removeEventFilter(this);
    watched_ = window();
    watched_->installEventFilter(this);
    fitWidth(watched_->width());
  }
  QFrame::showEvent(event);
}

bool WaterLeakageFilterDropdown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watched_ && event->type() == QEvent::Resize) fitWidth(watched_->width());
  return QFrame::eventFilter(watched, event);
}
