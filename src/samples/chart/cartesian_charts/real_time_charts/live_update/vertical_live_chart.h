#pragma once

#include <optional>
#include <vector>

#include "app/data/model/chart/chart_sample_data.h"
#include "model/sample_view.h"

// A transposed line that grows by one random point every 10 ms until it holds 351 points.
class VerticalLineLiveUpdate : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("VerticalLineLiveUpdate"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

namespace vertical_live_chart_sample {

// The range a tick's random y is drawn from: min to max, max excluded.
struct Band {
  int min = 0;
  int max = 0;
};
Band bandOf(int count);

// One tick: counts it and, up to the 350th tick (and while the list holds at most 350 records),
// appends x = the list's length with a random y of the tick's band. False when the ticks are over:
// nothing was added and the timer should stop.
bool getChartData(std::vector<ChartSampleData>& chartData, int& count);

}  // namespace vertical_live_chart_sample
