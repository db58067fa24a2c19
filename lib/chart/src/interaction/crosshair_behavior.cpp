/*
 * Forwards show and hide requests to the attached view through a shared link; the QPointer turns
 * null once the view is destroyed, so requests then, or before attach(), do nothing.
 */
#include <QPointer>
#include <chart/interaction/crosshair_behavior.h>
#include <chart/view/chart_view.h>

namespace chart {

struct CrosshairBehavior::Link {
  QPointer<ChartView> view;
};

CrosshairBehavior::CrosshairBehavior() : link_(std::make_shared<Link>()) {}

void CrosshairBehavior::attach(ChartView* view) const { link_->view = view; }

void CrosshairBehavior::showByPixel(QPointF position) const {
  if (link_->view) link_->view->showCrosshairAt(position);
}

void CrosshairBehavior::hide() const {
  if (link_->view) link_->view->hideCrosshair();
}

}  // namespace chart
