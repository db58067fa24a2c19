/*
 * Draws a long random line over dates, with a crosshair that a single tap brings up. The walk is
 * generated in initState and kept in randomData, so a rebuild shows the same line instead of a new
 * one. Each build puts together the axes, the series bound to that data and the crosshair settings
 * taken from the state's fields.
 */
#include "samples/chart/cartesian_charts/user_interactions/crosshair.h"

#include <random>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace default_crosshair_sample {
namespace {

// A random walk of 1999 monthly points from January 1900, each step under 1 up or down.
std::vector<ChartSampleData> getDatatTimeData() {
  std::mt19937 generator{std::random_device{}()};
  std::uniform_real_distribution<double> draw(0, 1);
  std::vector<ChartSampleData> data;
  double value = 100;
  for (int i = 1; i < 2000; ++i) {
    // The first draw picks the direction and the second the size: from 100, draws of 0.7 and 0.25
    // give 100.25, while 0.3 and 0.25 give 99.75.
    if (draw(generator) > 0.5) value += draw(generator);
    else value -= draw(generator);
    // The month runs far past 12, and localDateValue is relied on to carry it into years: 13
    // stands for January 1901 and 1999 for July 2066.
    data.push_back({.x = localDateValue(1900, i, 1), .y = value});
  }
  return data;
}

class DefaultCrossHairState : public CartesianSampleState {
 public:
  void initState() override {
    lineTypeList = {QStringLiteral("both"), QStringLiteral("vertical"), QStringLiteral("horizontal")};
    randomData = getDatatTimeData();
    lineType = chart::CrosshairLineType::Both;
    duration = 2.0;
    alwaysShow = true;
    CartesianSampleState::initState();
  }
  void dispose() override {
    lineTypeList.clear();
    randomData.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultCrossHairChart(); }
  QMargins padding() const override { return {0, 0, 0, 60}; }

 private:
  chart::CartesianChart buildDefaultCrossHairChart() {
    // Each build puts the line type back to Both, so a value stored in the field earlier does not
    // reach the crosshair.
    lineType = chart::CrosshairLineType::Both;
    chart::CartesianChart c = cartesianSampleChart();
    // Replaces the whole axis, so its settings have to follow this line.
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.datePattern = QStringLiteral("y");
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.width = 0;
    c.series.push_back(getDefaultCrossHairSeries());
    chart::CrosshairBehavior crosshair;
    crosshair.enable = true;
    crosshair.activationMode = chart::ActivationMode::SingleTap;
    crosshair.lineType = lineType;
    crosshair.lineWidth = 1;
    crosshair.shouldAlwaysShow = alwaysShow;
    // Seconds become milliseconds here: 2.0 gives 2000.
    crosshair.hideDelay = int(duration * 1000);
    c.crosshair = crosshair;
    return c;
  }

  chart::CartesianSeries getDefaultCrossHairSeries() {
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.bind(randomData)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    return s;
  }

  QStringList lineTypeList;
  std::vector<ChartSampleData> randomData;
  chart::CrosshairLineType lineType = chart::CrosshairLineType::Both;
  double duration = 0;
  bool alwaysShow = false;
};

}  // namespace
}  // namespace default_crosshair_sample

std::unique_ptr<SampleViewState> DefaultCrossHair::createState() {
  return std::make_unique<default_crosshair_sample::DefaultCrossHairState>();
}
