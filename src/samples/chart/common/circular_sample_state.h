#pragma once

#include <QMargins>
#include <QPointer>
#include <chart/view/chart_description.h>
#include <optional>

#include "app/data/model/shared/number.h"
#include "model/sample_view.h"

class ChartSampleData;
namespace chart {
class ChartView;
}

// Base state of the circular, funnel and pyramid samples: one chart view kept across builds, given a
// new description on every build.
class CircularSampleState : public SampleViewState {
 public:
  QWidget* build() override;
  // The chart view while the built content lives.
  chart::ChartView* chartView() const;

 protected:
  // The chart as the state now describes it.
  virtual chart::ChartDescription buildChart() = 0;
  // Room kept around the chart.
  virtual QMargins padding() const { return {}; }
  // A key not given before: the chart starts afresh (and animates again) with it.
  QString newChartKey();

 private:
  QPointer<QWidget> content_;
  chart::ChartView* view_ = nullptr;  // a child of content_
  int keys_ = 0;
};

// The settings every circular sample shares: empty title, margin 10, centre at the middle, the
// gallery's palette, hidden legend.
chart::CircularChart circularSampleChart();
// A series of a kind with the shared settings: transparent border of width 2, 1500 ms animation.
chart::CircularSeries circularSampleSeries(chart::SeriesType type);
// A series over points with the mappers x, y; label from text where `labelFromText`.
chart::CircularSeries circularSampleSeries(chart::SeriesType type,
                                           std::shared_ptr<const std::vector<ChartSampleData>> points,
                                           bool labelFromText = false);
// The same for funnels and pyramids.
template <class Chart>
Chart triangularSampleChart() {
  Chart c;
  c.legend.visible = false;
  return c;
}
// A point's number as text, as its writer gave it: "46", "7.3".
QString sampleNumberText(const std::optional<Number>& n);
// The point's text read as a radius or label, empty when unset.
QString sampleText(const ChartSampleData& d);
// The frame's sweep gradient over the shader details' circle: clockwise from the top.
QBrush sampleSweepShader(const chart::ChartShaderDetails& details, const QList<QColor>& colors,
                         const QList<double>& stops);
// An image of the program's assets ("images/cart.png").
QImage sampleAsset(const QString& path);
