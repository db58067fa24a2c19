#pragma once

#include <QRectF>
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
};

}  // namespace chart
