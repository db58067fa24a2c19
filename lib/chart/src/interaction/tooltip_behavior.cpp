/*
 * Passes tooltip requests, by point or by pixel, to the attached view over a shared link. Its
 * QPointer empties when the view is destroyed, so without a live view each request is dropped.
 */
#include <QPointer>
#include <chart/interaction/tooltip_behavior.h>
#include <chart/view/chart_view.h>

namespace chart {

struct TooltipBehavior::Link {
  QPointer<ChartView> view;
};

TooltipBehavior::TooltipBehavior() : link_(std::make_shared<Link>()) {}

void TooltipBehavior::attach(ChartView* view) const { link_->view = view; }

void TooltipBehavior::show(int seriesIndex, int pointIndex) const {
  if (link_->view) link_->view->showTooltip(seriesIndex, pointIndex);
}

void TooltipBehavior::showByPixel(QPointF position) const {
  if (link_->view) link_->view->showTooltipAt(position);
}

void TooltipBehavior::hide() const {
  if (link_->view) link_->view->hideTooltip();
}

}  // namespace chart
