#pragma once

#include <QBrush>
#include <QPen>
#include <QRectF>
#include <chart/core/types.h>
#include <memory>
#include <optional>

class QPainter;

namespace chart {

struct CartesianSeries;

// One column or bar as the chart draws it. A client's renderer may hand out its own segments,
// which change the fill or the whole drawing and may still call the library's drawing.
class ColumnSegment {
 public:
  virtual ~ColumnSegment() = default;

  // Set by the chart before each paint.
  std::optional<QRectF> segmentRect;  // none for a point without a number for x, value or base
  int currentSegmentIndex = -1;
  double animationFactor = 1;  // 0 when the first-show animation starts, 1 at its end
  const CartesianSeries* series = nullptr;
  QColor color;                 // the point's colour (mapper, series or palette)
  std::optional<QRectF> track;  // the track behind the segment, when shown
  QBrush shader;                // the series' shader brush, if any
  // Where the default drawing grows from while animating: the baseline's pixel along the value
  // axis, which runs across in a transposed chart.
  double basePx = 0;
  bool transposed = false;

  // The paint the segment is filled with; the chart also reads it (data-label contrast).
  virtual QBrush getFillPaint() const;
  virtual QPen getStrokePaint() const;
  virtual void onPaint(QPainter& p);
  // The library's drawing: track, then the rectangle with the fill and stroke paints.
  void paintDefault(QPainter& p) const;
};

// A bar is a column of a transposed chart.
class BarSegment : public ColumnSegment {};

// One marker as it is about to be drawn: a renderer may change its paints.
struct MarkerPaint {
  QRectF rect;
  Shape shape = Shape::Circle;
  QBrush fill;
  QPen stroke;
};

// Makes the segments of a column, bar or range column series, and draws the markers of any series.
class SeriesRenderer {
 public:
  virtual ~SeriesRenderer() = default;
  virtual std::unique_ptr<ColumnSegment> createSegment() { return std::make_unique<ColumnSegment>(); }
  // Draws the marker of the point at `index` (data order); overrides may call the default.
  virtual void drawDataMarker(int index, QPainter& p, MarkerPaint& marker);
  static void paintDefaultMarker(QPainter& p, const MarkerPaint& marker);
};

}  // namespace chart
