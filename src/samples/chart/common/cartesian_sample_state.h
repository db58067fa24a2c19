#pragma once

#include <QMargins>
#include <QPointer>
#include <QVariant>
#include <chart/core/cartesian_chart.h>
#include <optional>

#include "app/data/model/shared/number.h"
#include "model/sample_view.h"

namespace boxstore {
class Value;
}
namespace chart {
class ChartView;
}

// Base state of the cartesian samples: one chart view kept across builds (its animations and the
// marks moving to new values live there), given a new description on every build.
class CartesianSampleState : public SampleViewState {
 public:
  QWidget* build() override;
  // The chart view while the built content lives.
  chart::ChartView* chartView() const;

 protected:
  // The chart as the state now describes it.
  virtual chart::CartesianChart buildChart() = 0;
  // Room kept around the chart.
  virtual QMargins padding() const { return {}; }

 private:
  QPointer<QWidget> content_;
  chart::ChartView* view_ = nullptr;  // a child of content_
};

// A chart with the settings every cartesian sample shares: margin 10, no plot-area border, the
// gallery's palette, hidden legend, labels hidden where they would overlap.
chart::CartesianChart cartesianSampleChart();
// A tooltip behaviour with the shared defaults, enabled.
chart::TooltipBehavior sampleTooltip(std::optional<QString> header = std::nullopt, bool marker = true,
                                     std::optional<QString> format = std::nullopt);
// A new view of `chart` in a widget that keeps `padding` free round it (for samples that build their
// whole screen anew on each build).
QWidget* paddedChartView(chart::CartesianChart chart, const QMargins& padding);
// Draws `page` white whatever the app's theme, for the samples shown on a white screen; its
// children take the white palette with it.
void paintWhite(QWidget* page);
// A point record's x as the chart reads it: a text, a number or a date.
QVariant sampleX(const boxstore::Value& x);
// A point record's number as a chart value.
inline std::optional<double> sampleNumber(const std::optional<Number>& n) {
  return n ? std::optional<double>(n->toDouble()) : std::nullopt;
}
