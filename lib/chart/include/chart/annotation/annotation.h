#pragma once

#include <QRectF>
#include <chart/core/types.h>
#include <functional>

class QPainter;

namespace chart {

enum class CoordinateUnit { Point, Percentage, LogicalPixel };
enum class AnnotationRegion { Chart, PlotArea };
enum class AnnotationClip { Chart, None };

// Something a client paints over the chart at a place: data values (Point), percent of the
// region, or logical pixels of it; its box of `size` is centred there.
struct CartesianChartAnnotation {
  double x = 0;
  double y = 0;
  CoordinateUnit coordinateUnit = CoordinateUnit::LogicalPixel;
  AnnotationRegion region = AnnotationRegion::Chart;
  AnnotationClip clip = AnnotationClip::Chart;
  QSizeF size;
  std::function<void(QPainter&, const QRectF&)> paint;
  // Point units: an x that is a category text or a date (else `x` is used).
  XValue xValue;
  // Text content, centred on the place and sized to itself, where no paint is given.
  QString text;
  TextStyle textStyle;
};

}  // namespace chart
