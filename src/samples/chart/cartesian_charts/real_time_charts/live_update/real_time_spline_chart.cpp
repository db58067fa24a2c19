/*
 * Two timers share the work: a fast repeating one moves the wave data, and a single-shot one turns
 * a run of such moves into one setState. Every build then makes both spline series anew from the
 * current points. The wave functions work on a plain struct and know nothing of the chart, so the
 * state decides when they run: updateLiveData once on empty lists, updateData after that.
 */
#include "samples/chart/cartesian_charts/real_time_charts/live_update/real_time_spline_chart.h"

#include <QTimer>
#include <cmath>

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_timer.h"

namespace live_update_sample {
namespace {

constexpr int kFrameMs = 16;

double sine(int degrees) { return std::sin(degrees * M_PI / 180); }

class LiveUpdateState : public CartesianSampleState {
 public:
  // The ticks start with the state, before initState. Ticks come faster than frames: each
  // changes the waves at once, and the builds they ask for are one per frame.
  LiveUpdateState() : timer_(new SampleTimer(this)) {
    frame_.setSingleShot(true);
    frame_.setInterval(kFrameMs);
    connect(&frame_, &QTimer::timeout, this, [this] { setState(); });
    timer_->startPeriodic(5, [this] { tick(); });
  }

  void initState() override {
    // updateLiveData appends, so leftover points would make a wave longer than 180 and leave
    // repeated x values in it.
    waves_.first.clear();
    waves_.second.clear();
    CartesianSampleState::initState();
    waves_.firstAngle = 0;
    // Half a turn ahead of the first wave, which makes each y the negative of the other's: at x =
    // 90 they are 1 and -1.
    waves_.secondAngle = 180;
    updateLiveData(waves_);
  }
  // The waves stay as they are.
  void dispose() override {
    timer_->cancel();
    frame_.stop();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildLiveUpdateChart(); }

 private:
  chart::CartesianChart buildLiveUpdateChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getLiveUpdateSeries();
    return c;
  }

  std::vector<chart::CartesianSeries> getLiveUpdateSeries() {
    std::vector<chart::CartesianSeries> series;
    for (const std::vector<ChartSampleData>* wave : {&waves_.first, &waves_.second}) {
      chart::CartesianSeries s(chart::SeriesType::Spline);
      s.bind(*wave)
          .x([](const ChartSampleData& d, int) { return d.x.toNumber(); })
          .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
      series.push_back(std::move(s));
    }
    return series;
  }

  // Only while on screen.
  void tick() {
    if (!chartView()) return;
    updateData(waves_);
    // A running frame timer is left alone. Restarting it on each 5 ms tick would push its 16 ms
    // deadline back again and again, and no rebuild would come.
    if (!frame_.isActive()) frame_.start();
  }

  SampleTimer* timer_;
  QTimer frame_;
  Waves waves_;
};

}  // namespace

void updateLiveData(Waves& waves) {
  for (int i = 0; i < 180; ++i) {
    waves.first.push_back({.x = i, .y = sine(waves.firstAngle)});
    ++waves.firstAngle;
  }
  for (int i = 0; i < 180; ++i) {
    waves.second.push_back({.x = i, .y = sine(waves.secondAngle)});
    ++waves.secondAngle;
  }
  // From angle 0 and an empty list this is 180, the next free x. The second angle has reached 360
  // by then and keeps its own count.
  waves.firstAngle = int(waves.first.size());
}

// Both lists must hold a point, since the first is erased unasked. The first angle serves as x for
// both waves, so they stay aligned: the first tick after the fill drops x = 0 and adds x = 180,
// with the sines of 180 and 360 degrees.
void updateData(Waves& waves) {
  waves.first.erase(waves.first.begin());
  waves.first.push_back({.x = waves.firstAngle, .y = sine(waves.firstAngle)});
  waves.second.erase(waves.second.begin());
  waves.second.push_back({.x = waves.firstAngle, .y = sine(waves.secondAngle)});
  ++waves.firstAngle;
  ++waves.secondAngle;
}

}  // namespace live_update_sample

std::unique_ptr<SampleViewState> LiveUpdate::createState() {
  return std::make_unique<live_update_sample::LiveUpdateState>();
}
