#include <QPointer>
#include <chart/interaction/selection_behavior.h>
#include <chart/view/chart_view.h>

namespace chart {

struct SelectionBehavior::State {
  std::optional<PointRef> selected;
  QPointer<ChartView> view;
};

SelectionBehavior::SelectionBehavior() : state_(std::make_shared<State>()) {}

std::optional<PointRef> SelectionBehavior::selected() const { return state_->selected; }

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
  if (tap({seriesIndex, pointIndex}) && state_->view) state_->view->notifyDataChanged();
}

void SelectionBehavior::clear() const {
  state_->selected.reset();
  if (state_->view) state_->view->notifyDataChanged();
}

void SelectionBehavior::attach(ChartView* view) const { state_->view = view; }

}  // namespace chart
