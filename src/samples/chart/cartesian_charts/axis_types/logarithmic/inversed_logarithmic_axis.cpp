/*
 * Plots one large total for each of nine countries as a step line on an upside-down logarithmic
 * axis, so larger values lie lower. The series and the tooltip callback share one vector of
 * records, which keeps point index and record in step. Two callbacks rewrite the axis labels and
 * the tooltip text with grouped digits as they are rendered.
 */
#include "samples/chart/cartesian_charts/axis_types/logarithmic/inversed_logarithmic_axis.h"

#include <chart/format/format.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace logarithmic_inversed_sample {
namespace {

class LogarithmicAxisInversedState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false, QStringLiteral("point.y"));
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildInversedLogarithmicAxisChart(); }

 private:
  chart::CartesianChart buildInversedLogarithmicAxisChart() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(
        std::vector<ChartSampleData>{{.x = "China", .yValue = 1433783686},
                                     {.x = "India", .yValue = 1366417754},
                                     {.x = "US", .yValue = 329064917},
                                     {.x = "Japan", .yValue = 126860301},
                                     {.x = "UK", .yValue = 67530172},
                                     {.x = "Canada", .yValue = 37411047},
                                     {.x = "Greece", .yValue = 10473455},
                                     {.x = "Maldives", .yValue = 530953},
                                     {.x = "Dominica", .yValue = 71808}});
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    // The assignment yields the axis inside c, so y refers to it and the settings below reach the
    // chart.
    chart::Axis& y = c.primaryYAxis = chart::Axis(chart::AxisKind::Logarithmic);
    y.logBase = 10;
    // One step is one power of ten; the data spans a little over four, from 71808 to 1433783686,
    // and a linear scale would flatten the small end.
    y.interval = 1;
    y.inversed = true;
    y.minorTicksPerInterval = 5;
    y.minorTickLines.size = 4;
    y.majorGridLines.width = 1.5;
    // The axis' own label read back as a number and written with the locale's grouping.
    y.onLabelRender = [](chart::AxisLabelArgs& args) {
      args.text = chart::format::pattern(args.text.toDouble(), QStringLiteral("#,##0.###"), QLocale());
      args.textStyle.fontFamily = QStringLiteral("Roboto");
      args.textStyle.fontSize = 12;
      args.textStyle.fontWeight = QFont::Normal;
      args.textStyle.italic = false;
    };
    c.series.push_back(getInversedLogarithmicSeries(data));
    c.tooltip = tooltipBehavior_;
    // Captures the shared pointer by value, so the records live on after this function returns,
    // for as long as the callback does.
    c.onTooltipRender = [data](chart::TooltipArgs& args) {
      // Index 3 yields 126860301, shown as 126,860,301 in a US English locale. Each record needs a
      // yValue, because it is dereferenced here.
      args.text = chart::format::pattern((*data)[std::size_t(args.pointIndex)].yValue->toDouble(),
                                         QStringLiteral("#,##0.###"), QLocale());
    };
    return c;
  }

  static chart::CartesianSeries getInversedLogarithmicSeries(
      const std::shared_ptr<const std::vector<ChartSampleData>>& data) {
    chart::CartesianSeries s(chart::SeriesType::StepLine);
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.yValue);
    });
    s.marker.visible = true;
    s.marker.shape = chart::Shape::Rectangle;
    s.marker.width = s.marker.height = 5;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace logarithmic_inversed_sample

std::unique_ptr<SampleViewState> LogarithmicAxisInversed::createState() {
  return std::make_unique<logarithmic_inversed_sample::LogarithmicAxisInversedState>();
}
