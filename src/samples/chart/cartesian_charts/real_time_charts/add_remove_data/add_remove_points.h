#pragma once

#include <optional>
#include <vector>

#include "app/data/model/chart/chart_sample_data.h"
#include "model/sample_view.h"

// A line of 11 points: an add button appends a random point on the right, a remove button takes
// away the last one; the chart hears of each through the series controller.
class AddDataPoints : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AddDataPoints"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

namespace add_remove_points_sample {

// The indexes a button reports to the series controller.
struct Change {
  std::vector<int> added;
  std::vector<int> removed;
  std::vector<int> updated;
};

// Appends x = `count` with a random y from 10 to 99 and moves `count` on.
Change addDataPoint(std::vector<ChartSampleData>& chartData, int& count);
// Removes the last record and takes `count` back; nothing while one record or none is left.
std::optional<Change> removeDataPoint(std::vector<ChartSampleData>& chartData, int& count);

}  // namespace add_remove_points_sample
