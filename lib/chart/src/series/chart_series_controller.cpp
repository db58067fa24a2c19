#include <QPointer>
#include <chart/series/chart_series_controller.h>
#include <chart/view/chart_view.h>

#include "view/scene_factory.h"

namespace chart {

struct ChartSeriesController::Link {
  QPointer<ChartView> view;
  QString seriesId;
  // The series' index in the view's description now; -1 when it has gone.
  int index() const {
    if (!view) return -1;
    for (int i = 0, n = seriesCount(view->chart()); i < n; ++i)
      if (const SeriesBase* s = seriesOf(view->chart(), i); s && Runtime::seriesId(s->key, i) == seriesId) return i;
    return -1;
  }
};

ChartSeriesController::ChartSeriesController(ChartView* view, QString seriesId)
    : link_(std::make_shared<Link>(Link{view, std::move(seriesId)})) {}

void ChartSeriesController::updateDataSource(const std::vector<int>& /*addedDataIndexes*/,
                                             const std::vector<int>& removedDataIndexes,
                                             const std::vector<int>& updatedDataIndexes) const {
  if (!link_ || link_->index() < 0) return;
  // Clients report indexes that do not always match the list; the list itself is the truth, so
  // an append only takes the fast path, which reads what lies beyond the drawn points.
  if (removedDataIndexes.empty() && updatedDataIndexes.empty()) link_->view->notifyDataAppended();
  else link_->view->notifyDataChanged();
}

std::optional<QPointF> ChartSeriesController::pixelToPoint(QPointF position) const {
  const int i = link_ ? link_->index() : -1;
  if (i < 0) return std::nullopt;
  return link_->view->pixelToPoint(i, position);
}

}  // namespace chart
