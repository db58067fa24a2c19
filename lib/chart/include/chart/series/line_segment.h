#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <memory>

class QPainter;

namespace chart {

struct CartesianSeries;

// One piece of a line between two consecutive points, as the chart draws it. A client's renderer
// may hand out its own segments, which change the paints or the whole drawing; segments are
// painted in index order.
class LineSegment {
 public:
  virtual ~LineSegment() = default;

  // Set by the chart before each paint.
  int currentSegmentIndex = -1;  // 0 from the first point to the second
  QPointF p1, p2;                // end points in pixels
  bool isEmpty = false;          // an end point has no value
  const CartesianSeries* series = nullptr;
  int pointCount = 0;  // points in the series' data
  QColor color;        // the first point's colour (mapper, series or palette)
  QBrush shader;       // the series' shader brush, if any
  double animationFactor = 1;

  virtual QPen getFillPaint() const;
  // The series' colour (or shader), line width and dash pattern.
  virtual QPen getStrokePaint() const;
  virtual void onPaint(QPainter& p);
  // The segment's course in pixels.
  virtual QPainterPath path() const;
  // The library's drawing: the path with the stroke paint; nothing for an empty segment.
  void paintDefault(QPainter& p) const;
};

// A spline segment: a cubic Bézier curve through two control points (the natural spline's).
class SplineSegment : public LineSegment {
 public:
  QPointF control1, control2;
  QPainterPath path() const override;
};

// Makes the segments of a line series.
class LineSeriesRenderer {
 public:
  virtual ~LineSeriesRenderer() = default;
  virtual std::unique_ptr<LineSegment> createSegment() { return std::make_unique<LineSegment>(); }
};

// Makes the segments of a spline series (natural spline).
class SplineSeriesRenderer : public LineSeriesRenderer {
 public:
  std::unique_ptr<LineSegment> createSegment() override { return std::make_unique<SplineSegment>(); }
};

}  // namespace chart
