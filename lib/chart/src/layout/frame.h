#pragma once

#include <chart/core/chart_title.h>

#include "legend/legend_layout.h"

namespace chart {

// The parts every chart shares around its plot: margin, title and legend.
class Frame {
 public:
  void place(const QRectF& bounds, const QMarginsF& margin, const ChartTitle& title, const Legend& legend,
             std::vector<LegendItem> items, LegendPosition autoPosition);
  void paint(QPainter& p, const Theme& theme, double legendScroll) const;
  const QRectF& area() const { return area_; }  // what is left for the plot
  // Right to left: the legend mirrored and a left or right title alignment swapped. Set before place().
  void setRightToLeft(bool rtl) { rtl_ = rtl, legend_.setRightToLeft(rtl); }
  const LegendLayout& legend() const { return legend_; }

 private:
  ChartTitle title_;
  QFont titleFont_;
  QRectF titleRect_;
  LegendLayout legend_;
  QRectF area_;
  bool rtl_ = false;
};

}  // namespace chart
