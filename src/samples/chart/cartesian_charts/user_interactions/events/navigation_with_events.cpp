/*
 * Shows five towers as bars and turns three kinds of tap into one lookup. A bar sends its point
 * index, an axis label its value and a data label its text, all as strings, to launchHyperLink(),
 * which finds the table row and opens the page. This works because the table and the chart's data
 * list the towers in the same order with the same heights, and because the data labels are written
 * in the form that the lookup compares. A change to one of these must be made in the others too.
 */
#include "samples/chart/cartesian_charts/user_interactions/events/navigation_with_events.h"

#include <QPointer>
#include <chart/view/chart_view.h>
#include <iterator>

#include "app/data/model/chart/chart_sample_data.h"
#include "reactive/snackbar.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_web_page.h"

namespace navigation_with_events_sample {
namespace {

// The buildings in point order: height, the building-data site's number and the page's name.
struct Building {
  int height;
  int number;
  const char* page;
};
// The row number is the point index, so the order must stay that of chartData_, and each height
// must equal that point's y.
constexpr Building kBuildings[] = {
    {597, 388229, "harbour-moon-tower-portmere-valdoria"},
    {599, 1189351, "grand-lotus-city-tower-anshen-corvalia"},
    {601, 221047, "royal-clock-tower-hotels-marisqa-dunmere"},
    {632, 323473, "eastgate-tower-lioren-corvalia"},
    {828, 182168, "sky-pinnacle-qasrin-dunmere"},
};

// Opens the page of the building whose point index or data-label text is `text`; else nothing.
void launchHyperLink(const QString& text) {
  for (int i = 0; i < int(std::size(kBuildings)); ++i) {
    const Building& b = kBuildings[i];
    // Accepts either form: "3" and "632 m" both lead to the fourth row. The unit keeps a height
    // from being mistaken for an index, and as no two heights are equal, at most one row fits.
    if (text == QString::number(i) || text == QStringLiteral("%1 m").arg(b.height)) {
      openSampleWebPage(
          QStringLiteral("https://buildings.example/buildings/%1/%2").arg(b.number).arg(QLatin1String(b.page)));
      return;
    }
  }
}

class NavigationWithEventsState : public CartesianSampleState {
 public:
  void initState() override {
    typeList_ = {QStringLiteral("Maximum label width"), QStringLiteral("Labels extent")};
    chartData_ = std::make_shared<std::vector<ChartSampleData>>(
        std::vector<ChartSampleData>{{.x = "Harbour\nMoon Tower", .y = 597},
                                     {.x = "Grand Lotus\nCity Tower", .y = 599},
                                     {.x = "Royal Clock\nTower Hotels", .y = 601},
                                     {.x = "Eastgate\nTower", .y = 632},
                                     {.x = "Sky\nPinnacle", .y = 828}});
    tooltipBehavior_ = sampleTooltip(QString(), false);
    // With the tooltip on a long press, a plain tap is left to the navigation handlers.
    tooltipBehavior_.activationMode = chart::ActivationMode::LongPress;
    CartesianSampleState::initState();
  }
  void dispose() override {
    typeList_.clear();
    // The chart's render handlers share this vector. Once it is empty, their range checks turn
    // down any index.
    chartData_->clear();
    CartesianSampleState::dispose();
  }

  // The screen's message area around a white page whose body is the chart.
  QWidget* build() override {
    QWidget* content = CartesianSampleState::build();
    // True for a new content widget, including one made after the old was destroyed, and false on
    // later builds that return the same one, so the painting is done once for each widget.
    if (scaffoldKey_ != content) {
      scaffoldKey_ = content;
      paintWhite(content);
      // The chart takes its colours from the page it sits on, whatever the app's theme.
      chartView()->setPalette(content->palette());
    }
    return content;
  }

 protected:
  chart::CartesianChart buildChart() override { return buildmaximumLabelWidthChart(); }

 private:
  chart::CartesianChart buildmaximumLabelWidthChart() {
    const auto data = std::shared_ptr<const std::vector<ChartSampleData>>(chartData_);
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.labelIntersectAction = chart::AxisLabelIntersectAction::MultipleRows;
    c.primaryXAxis.majorGridLines.width = 0;
    // The axis starts at 500, not 0, so bar lengths show differences and not proportions. The
    // heights, 597 to 828, all lie inside the range.
    c.primaryYAxis.minimum = 500;
    c.primaryYAxis.maximum = 900;
    c.primaryYAxis.interval = 100;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.tooltip = tooltipBehavior_;
    // The handler holds its own share of the data, so the vector stays alive as long as the
    // handler does.
    c.onTooltipRender = [data](chart::TooltipArgs& args) {
      if (args.pointIndex < 0 || std::size_t(args.pointIndex) >= data->size()) return;
      const ChartSampleData& d = (*data)[std::size_t(args.pointIndex)];
      // Reading y without a test relies on every row of chartData_ setting it. Point 2 gives a
      // text that ends in " : 601 m".
      args.text = d.x.toText() + QStringLiteral(" : ") + QString::number(d.y->toDouble()) + QStringLiteral(" m");
    };
    c.onDataLabelRender = [data](chart::DataLabelArgs& args) {
      if (args.pointIndex < 0 || std::size_t(args.pointIndex) >= data->size()) return;
      // This text comes back in the tap event and is what launchHyperLink() compares. A height of
      // 597.0 prints as "597", with no decimals, so "597 m" matches the table; another format here
      // would stop the data labels from opening pages.
      args.text = QString::number((*data)[std::size_t(args.pointIndex)].y->toDouble()) + QStringLiteral(" m");
    };
    c.onDataLabelTapped = [this](const chart::DataLabelTapArgs& args) {
      showMessage(QStringLiteral("Data label tapped/clicked. Navigating to the link."));
      launchHyperLink(args.text);
    };
    c.onAxisLabelTapped = [this](const chart::AxisLabelTapArgs& args) {
      showMessage(QStringLiteral("Axis label tapped/clicked. Navigating to the link."));
      // On this category axis the value serves as the point's position: 2 becomes "2" and finds
      // the third row.
      launchHyperLink(QString::number(args.value));
    };
    c.series.push_back(getDefaultSortingSeries(data));
    return c;
  }

  chart::CartesianSeries getDefaultSortingSeries(const std::shared_ptr<const std::vector<ChartSampleData>>& data) {
    chart::CartesianSeries s(chart::SeriesType::Bar);
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    s.dataLabel.visible = true;
    s.dataLabel.offset = QPointF(-5, 0);
    // The handler uses this state for its message, so the state must be alive when a tap arrives.
    s.onPointTap = [this](const chart::PointEvent& e) {
      showMessage(QStringLiteral("Data point tapped/clicked. Navigating to the link."));
      launchHyperLink(QString::number(e.pointIndex));
    };
    return s;
  }

  void showMessage(const QString& message) {
    // Before the first build, or after the content is destroyed, there is nowhere to show the
    // message. It is then dropped, and the caller still goes on to open the page.
    if (scaffoldKey_) reactive::Snackbar::showFloating(scaffoldKey_, message, std::chrono::seconds(2), false);
  }

  QStringList typeList_;
  std::shared_ptr<std::vector<ChartSampleData>> chartData_;
  // Serves both as the place where messages appear and as the record of which widget has been
  // painted.
  QPointer<QWidget> scaffoldKey_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace navigation_with_events_sample

std::unique_ptr<SampleViewState> NavigationWithEvents::createState() {
  return std::make_unique<navigation_with_events_sample::NavigationWithEventsState>();
}
