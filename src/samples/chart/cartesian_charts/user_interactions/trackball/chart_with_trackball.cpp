/*
 * Plots three line series over dates from 2000 to 2006 and attaches a trackball that a single tap
 * brings up. initState sets the trackball's options and converts a compact table into records
 * before the base class initialises. buildChart then reads those fields each time it runs, so a
 * changed option takes effect with the next chart that is built. The three series share one vector
 * of records and differ only in the member they read.
 */
#include "samples/chart/cartesian_charts/user_interactions/trackball/chart_with_trackball.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace default_trackball_sample {
namespace {

class DefaultTrackballState : public CartesianSampleState {
 public:
  void initState() override {
    modeList = {QStringLiteral("floatAllPoints"), QStringLiteral("groupAllPoints"), QStringLiteral("nearestPoint")};
    alignmentList = {QStringLiteral("center"), QStringLiteral("far"), QStringLiteral("near")};
    duration = 2.0;
    showAlways = false;
    canShowMarker = true;
    mode = chart::TrackballDisplayMode::FloatAllPoints;
    showMarker = true;
    alignment = chart::ChartAlignment::Center;
    // Plain numbers keep the table short; the loop below turns each date into an axis value. The
    // first row becomes 11 February 2000 with 15, 39 and 60 for the three series.
    const struct {
      int year, month, day;
      double y, second, third;
    } rows[] = {{2000, 2, 11, 15, 39, 60}, {2000, 9, 14, 20, 30, 55}, {2001, 2, 11, 25, 28, 48},
                {2001, 9, 16, 21, 35, 57}, {2002, 2, 7, 13, 39, 62},  {2002, 9, 7, 18, 41, 64},
                {2003, 2, 11, 24, 45, 57}, {2003, 9, 14, 23, 48, 53}, {2004, 2, 6, 19, 54, 63},
                {2004, 9, 6, 31, 55, 50},  {2005, 2, 11, 39, 57, 66}, {2005, 9, 11, 50, 60, 65},
                {2006, 2, 11, 24, 60, 79}};
    // The loop appends, so without this a second initState would leave 26 records instead of 13.
    chartData.clear();
    for (const auto& r : rows)
      chartData.push_back({.x = localDateValue(r.year, r.month, r.day),
                           .y = r.y,
                           .secondSeriesYValue = r.second,
                           .thirdSeriesYValue = r.third});
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData.clear();
    alignmentList.clear();
    modeList.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultTrackballChart(); }

 private:
  chart::CartesianChart buildDefaultTrackballChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // Replaces the axis object, so the date settings below have to come after it.
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.datePattern = QStringLiteral("y");
    // Interval and unit together mean one step per year, while the records lie about half a year
    // apart; a label therefore stands for a year and not for a single record.
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.intervalType = chart::DateIntervalType::Years;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.width = 0;
    c.series = getDefaultTrackballSeries();
    // Made anew at every build from the state's fields.
    chart::TrackballBehavior t;
    t.enable = true;
    t.activationMode = chart::ActivationMode::SingleTap;
    t.lineType = chart::TrackballLineType::Vertical;
    t.lineWidth = 1;
    // showMarker chooses between Visible and Hidden here. canShowMarker is a separate switch,
    // passed on below, and neither changes the other.
    t.markerSettings.markerVisibility =
        showMarker ? chart::TrackballVisibilityMode::Visible : chart::TrackballVisibilityMode::Hidden;
    t.markerSettings.shape = chart::Shape::Circle;
    t.markerSettings.width = 10;
    t.markerSettings.height = 10;
    t.markerSettings.borderWidth = 1;
    t.tooltipDisplayMode = mode;
    t.tooltipAlignment = alignment;
    t.format = QStringLiteral("series.name : point.y");
    t.canShowMarker = canShowMarker;
    t.shouldAlwaysShow = showAlways;
    // duration counts seconds and hideDelay milliseconds: 2.0 becomes 2000. The cast drops any
    // fraction of a millisecond.
    t.hideDelay = int(duration * 1000);
    c.trackball = t;
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultTrackballSeries() {
    // The pointer to member selects the column, so the first record gives 15, 39 or 60 depending
    // on the series. The y mapper captures it by value, as it has to outlast this call of line.
    const auto line = [this](const QString& name, std::optional<Number> ChartSampleData::*y) {
      chart::CartesianSeries s(chart::SeriesType::Line);
      s.name = name;
      s.marker.visible = true;
      s.bind(chartData)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([y](const ChartSampleData& d, int) { return sampleNumber(d.*y); });
      return s;
    };
    return {line(QStringLiteral("Nora"), &ChartSampleData::y),
            line(QStringLiteral("Felix"), &ChartSampleData::secondSeriesYValue),
            line(QStringLiteral("Ida"), &ChartSampleData::thirdSeriesYValue)};
  }

  QStringList modeList;
  QStringList alignmentList;
  // The initial values here only keep the fields defined until initState runs, which sets duration
  // to 2.0 and both marker switches to true.
  double duration = 0;
  bool showAlways = false;
  bool canShowMarker = false;
  chart::TrackballDisplayMode mode = chart::TrackballDisplayMode::FloatAllPoints;
  bool showMarker = false;
  chart::ChartAlignment alignment = chart::ChartAlignment::Center;
  std::vector<ChartSampleData> chartData;
};

}  // namespace
}  // namespace default_trackball_sample

std::unique_ptr<SampleViewState> DefaultTrackball::createState() {
  return std::make_unique<default_trackball_sample::DefaultTrackballState>();
}
