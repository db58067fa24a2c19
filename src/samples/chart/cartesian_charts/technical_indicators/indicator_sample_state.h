#pragma once

#include <chart/indicator/technical_indicator.h>
#include <optional>

#include "samples/chart/common/cartesian_sample_state.h"

// Base state of the ten technical-indicator samples: the trackball and tooltip they keep, and the
// one indicator chart they all draw.
class IndicatorSampleState : public CartesianSampleState {
 protected:
  // Called by initState after the sample's own values: the trackball (off, all points of a date in
  // one tooltip), then the tooltip (on, the library's defaults).
  void makeBehaviors();
  // The indicator with the look every sample shares: its source the price series, a solid blue
  // signal line of width 2, drawn in over 1500 ms, an entry in the legend.
  static chart::TechnicalIndicator indicatorOf(chart::IndicatorType type);
  // The numeric axis "yaxes" or another name, opposite the price axis, without axis and grid lines.
  static chart::Axis extraAxis(const QString& name, std::optional<double> minimum, std::optional<double> maximum,
                               double interval);
  // The weekly prices of 2016 (fetched anew) as a hilo-open-close series named by the ticker,
  // opacity 0.7, empty values as zero; with the volume where the indicator needs it.
  static chart::CartesianSeries priceSeries(bool withVolume = false);
  // The indicator chart: the price series, a date axis of abbreviated months through 2016, the price
  // axis from 70 to 130 by 20 ("$" labels unless `dollarLabels` is off), the indicator and the extra
  // axis it may name, and the state's trackball and tooltip.
  chart::CartesianChart indicatorChart(std::vector<chart::CartesianSeries> series,
                                       const chart::TechnicalIndicator& indicator, std::optional<chart::Axis> axis = {},
                                       bool dollarLabels = true) const;
  // A period or level as the state holds it, handed to the indicator as a whole number.
  static int whole(double value);

  // Set in initState: the trackball, then the tooltip.
  std::optional<chart::TrackballBehavior> trackballBehavior_;
  std::optional<chart::TooltipBehavior> tooltipBehavior_;
};
