/*
 * Keeps the selected point and routes selection calls by chart type. For a cartesian chart the
 * attached view holds the selection and does the work; otherwise the shared State holds it and the
 * view is notified afterwards. With no live view, before attach() or after the view's destruction,
 * the QPointer is null and calls fall back to State.
 */
#include <QPointer>
#include <chart/interaction/selection_behavior.h>
#include <chart/view/chart_view.h>

namespace chart {
namespace {

bool showsCartesian(const ChartView* view) { return view && std::holds_alternative<CartesianChart>(view->chart()); }

}  // namespace

struct SelectionBehavior::State {
  std::optional<PointRef> selected;
  QPointer<ChartView> view;
};

SelectionBehavior::SelectionBehavior() : state_(std::make_shared<State>()) {}

// A cartesian chart's view keeps the selection; the others share it through the behaviour.
std::optional<PointRef> SelectionBehavior::selected() const {
  if (showsCartesian(state_->view)) {
    const QList<PointRef> points = state_->view->selectedPoints();
    // The view may hold several points; the first in its list stands for the selection.
    return points.isEmpty() ? std::nullopt : std::optional(points.front());
  }
  return state_->selected;
}

// Changes State and leaves notifying the view to the caller; false means nothing changed, as when
// the selected point is tapped with toggling off.
bool SelectionBehavior::tap(PointRef ref) const {
  if (!enable) return false;
  if (state_->selected == ref) {
    if (!toggleSelection) return false;
    state_->selected.reset();
  } else {
    state_->selected = ref;
  }
  return true;
}

void SelectionBehavior::selectDataPoints(int pointIndex, int seriesIndex) const {
  if (showsCartesian(state_->view)) return state_->view->selectPoint({seriesIndex, pointIndex});
  if (tap({seriesIndex, pointIndex}) && state_->view) state_->view->notifyDataChanged();
}

void SelectionBehavior::clear() const {
  if (showsCartesian(state_->view)) return state_->view->clearSelection();
  state_->selected.reset();
  if (state_->view) state_->view->notifyDataChanged();
}

void SelectionBehavior::attach(ChartView* view) const { state_->view = view; }

}  // namespace chart
