/*
 * Draws a white temperature line over coloured bands that mark the seasons. Besides the five
 * visible season bands, buildChart() also adds three segments limited on both axes and three
 * temperature levels, all with isVisible set to false. The band() helper makes the common part of
 * each one, and two lambdas add what segments and levels need beyond it.
 */
#include "samples/chart/cartesian_charts/axis_features/plot_band.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace plot_band_sample {
namespace {

// The colour is read with its alpha byte, as 0xAARRGGBB, so callers must include the leading FF to
// get an opaque band.
chart::PlotBand band(bool shown, double start, double end, QRgb color, const QString& text, const QColor& textColor,
                     double fontSize) {
  chart::PlotBand b;
  b.isVisible = shown;
  b.start = start;
  b.end = end;
  b.color = QColor::fromRgba(color);
  b.text = text;
  b.textStyle.color = textColor;
  b.textStyle.fontSize = fontSize;
  return b;
}

class PlotBandDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    plotBandList_ = {QStringLiteral("vertical"), QStringLiteral("horizontal"), QStringLiteral("segment"),
                     QStringLiteral("line")};
    isSegment_ = false;
    isLine_ = false;
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }
  void dispose() override {
    plotBandList_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildPlotBandChart(); }

 private:
  chart::CartesianChart buildPlotBandChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.tooltip = tooltipBehavior_;
    // Gives each marker it is called for a white colour, whatever marker colour the series
    // carries.
    c.onMarkerRender = [](chart::MarkerRenderArgs& args) { args.color = Qt::white; };
    chart::Axis& x = c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    x.interval = 1;
    x.majorGridLines.width = 0;
    // Category positions count from 0, with a band edge halfway between two months. So -0.5 to 1.5
    // covers January and February, and 9.5 to 10.5 covers November alone. Winter appears twice
    // because it lies at both ends of the axis. Neighbouring bands share an edge, so no gap or
    // overlap arises.
    x.plotBands = {band(true, -0.5, 1.5, 0xFF65C7D1, QStringLiteral("Winter"), Qt::black, 13),
                   band(true, 4.5, 7.5, 0xFFFED502, QStringLiteral("Summer"), Qt::black, 13),
                   band(true, 1.5, 4.5, 0xFF8CC63E, QStringLiteral("Spring"), Qt::black, 13),
                   band(true, 7.5, 9.5, 0xFFD97001, QStringLiteral("Autumn"), Qt::black, 13),
                   band(true, 9.5, 10.5, 0xFF65C7D1, QStringLiteral("Winter"), Qt::black, 13)};
    // Start and end are positions along the months, low and high are temperatures, which together
    // bound a rectangle. The first one spans January to May between 20.5 and 27.5, where the
    // values 21 to 24 lie.
    const auto segment = [](double start, double end, double low, double high, QRgb color, const QString& text,
                            double size) {
      chart::PlotBand b = band(false, start, end, color, text, Qt::white, 17);
      b.associatedAxisStart = low;
      b.associatedAxisEnd = high;
      b.textAngle = 0;
      b.size = size;
      return b;
    };
    // Appending has to come after the assignment above, which replaces the whole list.
    x.plotBands.push_back(segment(-0.5, 4.5, 20.5, 27.5, 0xFFE09B00, QStringLiteral("Average"), 2));
    x.plotBands.push_back(segment(7.5, 10.5, 20.5, 27.5, 0xFFE09B00, QStringLiteral("Average"), 3));
    x.plotBands.push_back(segment(4.5, 7.5, 32.5, 37.5, 0xFFCF5507, QStringLiteral("High"), 2));
    chart::Axis& y = c.primaryYAxis;
    y.labelFormat = QStringLiteral("{value} °C");
    y.minimum = 10;
    // The maximum equals the end of the top level band. With steps of 5 from 10, the last full
    // step ends at 40.
    y.maximum = 41;
    y.interval = 5;
    y.rangePadding = chart::RangePadding::None;
    y.axisLine.width = 0;
    y.majorTickLines.width = 0;
    const auto level = [](double start, double end, QRgb color, const QString& text) {
      chart::PlotBand b = band(false, start, end, color, text, Qt::white, 12);
      b.borderColor = Qt::black;
      b.borderWidth = 0;
      b.verticalTextPadding = -7;
      return b;
    };
    // The levels meet at 20 and 30 and together fill the axis range from 10 to 41.
    y.plotBands = {level(30, 41, 0xFFCF5507, QStringLiteral("High Temperature")),
                   level(20, 30, 0xFFE09B00, QStringLiteral("Average Temperature")),
                   level(10, 20, 0xFFEDC30C, QStringLiteral("Low Temperature"))};
    c.series.push_back(getPlotBandSeries());
    return c;
  }

  static chart::CartesianSeries getPlotBandSeries() {
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov"};
    const int values[] = {23, 24, 23, 22, 21, 27, 33, 36, 23, 25, 22};
    auto data = std::make_shared<std::vector<ChartSampleData>>();
    // Fills xValue and yValue, not x and y, so the accessors below must read those same fields.
    // Both arrays need eleven entries, one for each category under the bands.
    for (int i = 0; i < 11; ++i) data->push_back({.xValue = months[i], .yValue = values[i]});
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.name = QStringLiteral("Weather");
    s.color = Qt::white;
    s.marker.visible = true;
    s.marker.width = s.marker.height = 5;
    s.marker.color = QColor(0xC06C84);
    s.marker.borderWidth = 2;
    s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(data))
        .x([](const ChartSampleData& d, int) { return sampleX(d.xValue); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.yValue); });
    return s;
  }

  QStringList plotBandList_;
  bool isSegment_ = false, isLine_ = false;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace plot_band_sample

std::unique_ptr<SampleViewState> PlotBandDefault::createState() {
  return std::make_unique<plot_band_sample::PlotBandDefaultState>();
}
