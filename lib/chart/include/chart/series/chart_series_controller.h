#pragma once

#include <QPointF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace chart {

class ChartView;

// A handle on one series of a shown chart, handed to the series' creation callback
// (CartesianSeries::onRendererCreated) once the chart has made it. It follows the series by key
// (else position) across new descriptions; a default-made or orphaned handle does nothing.
class ChartSeriesController {
 public:
  ChartSeriesController() = default;

  // The series' list changed: it is read again. The indexes are hints, not a patch: only when
  // nothing is reported removed or updated are the points beyond those already drawn taken in
  // alone (the append fast path); anything else reads the whole list.
  void updateDataSource(const std::vector<int>& addedDataIndexes = {}, const std::vector<int>& removedDataIndexes = {},
                        const std::vector<int>& updatedDataIndexes = {}) const;
  // A position in the chart's area (the view's coordinates) as values of the series' axes: x a
  // number, a category's index or a date's milliseconds. None while the series is not shown.
  std::optional<QPointF> pixelToPoint(QPointF position) const;

  // Used by ChartView.
  ChartSeriesController(ChartView* view, QString seriesId);

 private:
  struct Link;
  std::shared_ptr<Link> link_;
};

}  // namespace chart
