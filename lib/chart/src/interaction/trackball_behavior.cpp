/*
 * Relays trackball requests to the view stored by attach(); the shared link holds it in a
 * QPointer, so they do nothing before that or once the view is gone.
 */
#include <QPointer>
#include <chart/interaction/trackball_behavior.h>
#include <chart/view/chart_view.h>

namespace chart {

struct TrackballBehavior::Link {
  QPointer<ChartView> view;
};

TrackballBehavior::TrackballBehavior() : link_(std::make_shared<Link>()) {}

void TrackballBehavior::attach(ChartView* view) const { link_->view = view; }

void TrackballBehavior::showByPixel(QPointF position) const {
  if (link_->view) link_->view->showTrackballAt(position);
}

void TrackballBehavior::hide() const {
  if (link_->view) link_->view->hideTrackball();
}

}  // namespace chart
