/*
 * Supplies the axes and the trackball that the data-source samples share. A sample makes its
 * trackball first, passes it to salesChart, and adds its own series to the result. The price range
 * is fixed, so data outside it needs new limits here.
 */
#include "samples/chart/cartesian_charts/data_source/sales_chart.h"

#include "samples/chart/common/cartesian_sample_state.h"

chart::CartesianChart salesChart(const chart::TrackballBehavior& trackball) {
  chart::CartesianChart c = cartesianSampleChart();
  c.trackball = trackball;
  chart::Axis& years = c.primaryXAxis;
  // Writes through the reference into the chart's own axis and resets it, so the settings below
  // must come afterwards.
  years = chart::Axis(chart::AxisKind::DateTime);
  years.name = QStringLiteral("Years");
  years.dateFormat = QStringLiteral("y");
  years.intervalType = chart::DateIntervalType::Years;
  years.majorGridLines.width = 0;
  years.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
  chart::Axis& price = c.primaryYAxis;
  price.name = QStringLiteral("Price");
  price.minimum = 70;
  price.maximum = 110;
  price.interval = 10;
  price.rangePadding = chart::RangePadding::None;
  price.axisLine.width = 0;
  price.majorTickLines.color = Qt::transparent;
  return c;
}

chart::TrackballBehavior salesTrackball() {
  chart::TrackballBehavior t;
  t.enable = true;
  t.activationMode = chart::ActivationMode::SingleTap;
  t.lineType = chart::TrackballLineType::Vertical;
  t.tooltipDisplayMode = chart::TrackballDisplayMode::FloatAllPoints;
  t.lineDashArray = {5, 5};
  return t;
}
