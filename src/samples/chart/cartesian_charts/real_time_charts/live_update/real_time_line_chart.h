#pragma once

#include <vector>

#include "model/sample_view.h"

// A line through the 19 latest values: every 100 ms one random value enters on the right and the
// oldest leaves on the left, told to the chart through the series controller.
class LiveLineChart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LiveLineChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

namespace live_line_chart_sample {

struct ChartData {
  int x = 0;
  int y = 0;
};

// The indexes one tick reports to the series controller.
struct Change {
  std::vector<int> added;
  std::vector<int> removed;
};

// One tick: appends x = `count` with a random y from 10 to 99, drops the first record once the
// list holds 20, and moves `count` on.
Change updateDataSource(std::vector<ChartData>& chartData, int& count);

}  // namespace live_line_chart_sample
