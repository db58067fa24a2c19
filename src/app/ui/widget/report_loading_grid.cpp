/*
 * Lays a fixed set of placeholder cards out in one to four columns by its width; the cards are
 * made once and a resize only moves them.
 */
#include "app/ui/widget/report_loading_grid.h"

#include <QGridLayout>
#include <QLocale>
#include <QResizeEvent>

#include "app/ui/widget/report_grid_columns.h"
#include "l10n/app_localizations.h"
#include "ui/shimmer.h"

ReportLoadingGrid::ReportLoadingGrid(int count, int boxHeight, QWidget* parent)
    : QWidget(parent), layout_(new QGridLayout(this)) {
  layout_->setContentsMargins(10, 10, 10, 10);
  layout_->setSpacing(4);
  layout_->setAlignment(Qt::AlignTop);
  // A grid that does not scroll: cards below the page are cut off, and the page is never made
  // taller to hold them.
  layout_->setSizeConstraint(QLayout::SetNoConstraint);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  const QString noImage = AppLocalizations(QLocale().name()).noImage();
  for (int i = 0; i < count; ++i) {
    auto* item = new ui::Shimmer;
    item->setRadius(8);
    item->setText(noImage);
    item->setFixedHeight(boxHeight);
    item->setMinimumWidth(100);
    items_.append(item);
  }
  arrange(1);
}

void ReportLoadingGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(columnCountForWidth(event->size().width()));
}

void ReportLoadingGrid::arrange(int columns) {
  // columns_ starts at 0, so the constructor's call always gets through.
  if (columns == columns_) return;
  columns_ = columns;
  for (auto* item : items_) layout_->removeWidget(item);
  // Row by row: in 3 columns, item 4 goes to row 4 / 3 = 1, column 4 % 3 = 1.
  for (int i = 0; i < items_.size(); ++i) layout_->addWidget(items_[i], i / columns, i % columns, Qt::AlignTop);
  // Columns no longer used go back to stretch 0, or they would keep a share of the width.
  for (int c = 0; c < 4; ++c) layout_->setColumnStretch(c, c < columns ? 1 : 0);
}
