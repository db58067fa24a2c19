/*
 * Draws a column chart of six countries in which the event handlers are connected but do nothing.
 * initState() prepares the data and tooltip settings, and build() creates the widgets when there
 * are none and then gives the view a newly made chart description on each call. A resize does not
 * remake the chart: the event filter just turns the layout's direction. The data sits behind a
 * shared pointer, which the series receives when it is bound.
 */
#include "samples/chart/cartesian_charts/user_interactions/events/events.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <chart/view/chart_view.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace events_sample {
namespace {

// The chart and an empty box, in a column on a screen taller than wide, else in a row.
class EventsState : public SampleViewState {
 public:
  // The fields are filled before the base class is initialised, so the base never runs with a null
  // chartData_.
  void initState() override {
    tooltipBehavior_ = sampleTooltip(std::nullopt, false);
    tooltipBehavior_.animationDuration = 0;
    chartData_ =
        std::make_shared<std::vector<ChartSampleData>>(std::vector<ChartSampleData>{{.x = "China", .y = 0.541},
                                                                                    {.x = "Brazil", .y = 0.818},
                                                                                    {.x = "Bolivia", .y = 1.51},
                                                                                    {.x = "Mexico", .y = 1.302},
                                                                                    {.x = "Egypt", .y = 2.017},
                                                                                    {.x = "Mongolia", .y = 1.683}});
    SampleViewState::initState();
  }
  // Empties the vector in place and keeps the pointer, so a series that still shares it finds no
  // points, not freed memory.
  void dispose() override {
    chartData_->clear();
    SampleViewState::dispose();
  }

  // The widgets outlast a single build. If content_ has been destroyed, the QPointer reads null
  // and the layout, the view and the filter are all made again together.
  QWidget* build() override {
    if (!content_) {
      content_ = new QWidget();
      layout_ = new QBoxLayout(QBoxLayout::TopToBottom, content_);
      layout_->setContentsMargins(0, 0, 0, 0);
      view_ = new chart::ChartView(content_);
      // The box added below has stretch 0 and a fixed size of 0 by 0, so this view gets the free
      // space in either direction.
      layout_->addWidget(view_, 6);
      auto* empty = new QWidget(content_);
      empty->setObjectName(QStringLiteral("eventsEmptyBox"));
      empty->setFixedSize(0, 0);
      layout_->addWidget(empty);
      content_->installEventFilter(this);
    }
    // Also called here, not just on resize, so the direction fits the current size before a resize
    // event arrives.
    placeChildren();
    view_->setChart(buildDefaultEventChart());
    return content_;
  }

 protected:
  // The resize is only observed: the event still goes on to the base class, whose answer decides
  // whether it is consumed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == content_ && event->type() == QEvent::Resize) placeChildren();
    return SampleViewState::eventFilter(watched, event);
  }

 private:
  void placeChildren() {
    // The test is strict, so a square counts as wide: 400 by 800 gives a column, while 800 by 400
    // and 600 by 600 give a row.
    layout_->setDirection(content_->height() > content_->width() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  }

  chart::CartesianChart buildDefaultEventChart() const {
    chart::CartesianChart c = cartesianSampleChart();
    // Changes the style alone and leaves the label's text as it came. Both axes use this one
    // function.
    const auto formatter = [](chart::AxisLabelArgs& args) {
      args.textStyle.fontFamily = QStringLiteral("Roboto");
      args.textStyle.fontSize = 12;
      args.textStyle.fontWeight = QFont::Normal;
      args.textStyle.italic = false;
    };
    // Replaces the whole axis, so this must come before the settings below or they would be lost.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.onLabelRender = formatter;
    // The values are percentages already and are not scaled: a label at 2 reads 2%.
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.primaryYAxis.onLabelRender = formatter;
    c.tooltip = tooltipBehavior_;
    c.series.push_back(getDefaultColumnSeries());
    // Every event is handled and each handler leaves everything as it is.
    c.onTooltipRender = [](chart::TooltipArgs&) {};
    c.onDataLabelRender = [](chart::DataLabelArgs&) {};
    c.onLegendItemRender = [](chart::LegendRenderArgs&) {};
    c.onDataLabelTapped = [](const chart::DataLabelTapArgs&) {};
    c.onAxisLabelTapped = [](const chart::AxisLabelTapArgs&) {};
    c.legend.onTap = [](chart::LegendTapArgs&) {};
    c.onChartTouchInteractionDown = [](QPointF) {};
    c.onChartTouchInteractionMove = [](QPointF) {};
    c.onChartTouchInteractionUp = [](QPointF) {};
    c.onMarkerRender = [](chart::MarkerRenderArgs&) {};
    return c;
  }

  chart::CartesianSeries getDefaultColumnSeries() const {
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.name = QStringLiteral("Population");
    // Converts to a pointer to const data: the series shares ownership of the same vector but
    // cannot change it.
    s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(chartData_))
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    s.animationDuration = 0;
    s.dataLabel.visible = true;
    s.marker.visible = true;
    s.onPointTap = [](const chart::PointEvent&) {};
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
  std::shared_ptr<std::vector<ChartSampleData>> chartData_;
  // Guards the two raw pointers below, which are valid just as long as this widget lives.
  QPointer<QWidget> content_;
  QBoxLayout* layout_ = nullptr;      // content_'s
  chart::ChartView* view_ = nullptr;  // a child of content_
};

}  // namespace
}  // namespace events_sample

std::unique_ptr<SampleViewState> Events::createState() { return std::make_unique<events_sample::EventsState>(); }
