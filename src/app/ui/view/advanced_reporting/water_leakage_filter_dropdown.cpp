#include "app/ui/view/advanced_reporting/water_leakage_filter_dropdown.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QVBoxLayout>

WaterLeakageFilterDropdown::WaterLeakageFilterDropdown(const QString& caption, int width, QWidget* parent)
    : QFrame(parent), caption_(new QLabel(caption)), dropdown_(new UsageFilterDropdown) {
  setObjectName(QStringLiteral("waterLeakageFilter"));
  setFixedWidth(qRound(width / 1.32));
  // Drawn in the palette's colours, so a change of theme follows; a mid tone, as the on-secondary tone
  // is white in the light theme and the box would vanish on the sheet.
  setStyleSheet(QStringLiteral("#waterLeakageFilter { border: 2px solid palette(mid); border-radius: 4px; }"
                               "#waterLeakageFilter QLabel { color: palette(highlight); }"));
  QFont small = caption_->font();
  small.setPixelSize(11);
  caption_->setFont(small);
  caption_->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
  dropdown_->setFont(small);
  // As wide as the box allows, never wider: the list opens within the box.
  dropdown_->view()->setMinimumWidth(qMin(qRound(width / 1.5), qRound(width / 1.32) - 10));
  dropdown_->view()->setTextElideMode(Qt::ElideRight);
  dropdown_->setPopupBox(this);
  dropdown_->setMinimumWidth(qRound(width / 1.32 / 2));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(5, 5, 5, 5);
  layout->setAlignment(Qt::AlignBottom | Qt::AlignTrailing);
  layout->addWidget(caption_, 0, Qt::AlignTrailing);
  layout->addWidget(dropdown_);
}
