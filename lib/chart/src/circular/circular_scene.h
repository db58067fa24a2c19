#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <chart/circular/circular_chart.h>

#include "layout/frame.h"
#include "view/scene.h"

namespace chart {

// Pie, doughnut and radial bar. Angles: degrees clockwise from the top.
class CircularScene : public Scene {
 public:
  CircularScene(const CircularChart& chart, const QRectF& bounds, const Theme& theme, const Runtime* runtime);

  void paint(QPainter& p, qint64 now) const override;
  std::optional<PointRef> hitPoint(QPointF position) const override;
  std::optional<PointRef> hitLegend(QPointF position) const override {
    return frame_.legend().hit(position, legendScroll);
  }
  std::optional<TooltipContent> tooltip(PointRef ref, const TooltipBehavior& behavior) const override;
  double legendScrollRange() const override { return frame_.legend().scrollRange(); }
  QRectF legendRect() const override { return frame_.legend().rect(); }
  bool animating(qint64 now) const override { return animate_ && progressAt(now) < 1; }

  // A drawn slice (pie, doughnut) or ring (radial bar).
  struct Slice {
    int index = 0;    // the point; a group of small points: the point count
    int members = 1;  // points summed into it (a group, or neighbours under a pixel)
    double value = 0;
    double start = 0;  // degrees from the top, clockwise
    double sweep = 0;  // radial bar: past 360 where the value passes the maximum
    double outer = 0, inner = 0;
    QColor color;
    std::optional<QBrush> brush;  // from the point's shader
    QString label;
    QPointF offset;  // explode
    // Outside labels: connector from `edge` over `elbow` to `end` on the label's box.
    QPointF edge, elbow, end;
    QRectF labelRect;
    bool labelShown = false;
    bool labelMovedOut = false;  // an inside label moved out beside its slice: too big for it, or in the way
    bool labelPlate = false;     // an outside label reaching over the pie, drawn on a plate of the background
  };

  QPointF centre() const { return centre_; }
  double radius() const { return radius_; }
  double innerRadius() const { return inner_; }
  const std::vector<Slice>& slices() const { return slices_; }

 private:
  // What paint draws: one slice, or neighbours under a pixel merged into one.
  struct Mark {
    QPainterPath path;
    int slice = 0;
    int last = 0;  // the last slice merged into it
  };
  QPainterPath slicePath(const Slice& s, double progress) const;
  void readPoints(const Runtime* runtime, std::vector<LegendItem>* items);
  Slice pointSlice(int i, double y, const QColor& color) const;
  void addGroup(Slice group, bool hidden, int paletteSize, std::vector<LegendItem>* items);
  void layoutRings();
  void layoutSlices(const Runtime* runtime);
  void placeLabels();
  // A placed label's connector as drawn.
  QPainterPath connector(const Slice& s) const;
  // The connector to a label's box as a polyline: from the slice's edge over its elbow (straight
  // where the elbow falls within the box) to the side of the box that faces it.
  QPolygonF connectorLine(const Slice& s, const QRectF& box) const;
  // Whether the connector to `box` crosses another or runs through a label, or another runs through `box`.
  bool tangled(const Slice& s, const QRectF& box, const std::vector<QRectF>& placed,
               const std::vector<QPolygonF>& lines) const;
  // Whether a point, a box (on a grid over it) or the connector to a label's box lies over a slice,
  // a pixel or more inside it.
  bool onSlices(QPointF at) const;
  bool overSlices(const QRectF& box) const;
  bool connectorOverSlices(const Slice& s, const QRectF& box) const;
  // The nearest place to `box`, beside its slice, where neither the label's plate nor its connector
  // covers a slice nor tangles with the others; null where the chart has none, or once `budget` places have been tried.
  QRectF clearPlace(const Slice& s, const QRectF& box, const std::vector<QRectF>& placed,
                    const std::vector<QPolygonF>& lines, bool apart, int& budget) const;
  void buildMarks();
  QBrush fillOf(const Slice& s) const;
  void paintTracks(QPainter& p) const;
  void paintSlices(QPainter& p, double prog) const;
  void paintLabels(QPainter& p, double prog) const;
  void paintAnnotations(QPainter& p) const;
  QColor backgroundColour() const;  // the chart's own where it has one, else the theme's
  QColor underRadialLabel(const Slice& s, double progress) const;
  double progressAt(qint64 now) const;
  QString xOf(int index) const;

  const CircularChart& chart_;
  const CircularSeries* series_ = nullptr;
  Theme theme_;
  QLocale locale_;
  QRectF bounds_;
  Frame frame_;
  QPointF centre_;
  double radius_ = 0, inner_ = 0, sum_ = 0, maxValue_ = 0;
  double reach_ = 0;  // the farthest a slice reaches from the centre, pulled out or not
  bool radial_ = false;
  bool contiguous_ = false;  // pie or doughnut slices side by side, nothing pulled out or of its own radius
  std::vector<Slice> slices_;
  std::vector<Mark> marks_;
  std::optional<QBrush> shader_;  // the chart's shader or the gradient render mode
  std::optional<PointRef> selected_;
  QFont labelFont_;
  qint64 start_ = 0;
  bool animate_ = false;
};

}  // namespace chart
