/*
 * Turns zoom and pan commands into calls on the view set by attach(), held in a shared link.
 * Zooming in and out use the reciprocal factors 2 and 0.5. The QPointer becomes null with the
 * view's destruction, which makes each command a no-op.
 */
#include <QPointer>
#include <chart/interaction/zoom_pan_behavior.h>
#include <chart/view/chart_view.h>

namespace chart {

struct ZoomPanBehavior::Link {
  QPointer<ChartView> view;
};

ZoomPanBehavior::ZoomPanBehavior() : link_(std::make_shared<Link>()) {}

void ZoomPanBehavior::attach(ChartView* view) const { link_->view = view; }

void ZoomPanBehavior::zoomIn() const {
  if (link_->view) link_->view->zoomBy(2);
}

void ZoomPanBehavior::zoomOut() const {
  if (link_->view) link_->view->zoomBy(0.5);
}

void ZoomPanBehavior::reset() const {
  if (link_->view) link_->view->resetZoom();
}

void ZoomPanBehavior::zoomByFactor(double factor) const {
  if (link_->view) link_->view->zoomToFactor(factor);
}

void ZoomPanBehavior::panToDirection(const QString& direction) const {
  if (link_->view) link_->view->panToDirection(direction);
}

}  // namespace chart
