#pragma once

#include <vector>

#include "app/data/model/chart/chart_sample_data.h"
#include "model/sample_view.h"

// Two mirrored sine waves of 180 points that scroll by one degree every 5 ms, without end.
class LiveUpdate : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LiveUpdate"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

namespace live_update_sample {

// The two waves and where each goes on, in degrees.
struct Waves {
  std::vector<ChartSampleData> first;
  std::vector<ChartSampleData> second;
  int firstAngle = 0;
  int secondAngle = 180;
};

// The first 180 points of each wave; the first angle then stands at the first wave's length.
void updateLiveData(Waves& waves);
// One tick: each wave drops its first point and gains one at x = the first angle; both angles
// move on by one degree.
void updateData(Waves& waves);

}  // namespace live_update_sample
