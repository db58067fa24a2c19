#pragma once

#include <chart/funnel/funnel_chart.h>

#include "layout/frame.h"
#include "view/scene.h"

namespace chart {

// Funnel and pyramid: segments stacked from the first point at the bottom, their heights in
// proportion to the values.
class FunnelScene : public Scene {
 public:
  FunnelScene(const FunnelChart& chart, const QRectF& bounds, const Theme& theme, const Runtime* runtime);
  FunnelScene(const PyramidChart& chart, const QRectF& bounds, const Theme& theme, const Runtime* runtime);

  void paint(QPainter& p, qint64 now) const override;
  std::optional<PointRef> hitPoint(QPointF position) const override;
  std::optional<PointRef> hitLegend(QPointF position) const override {
    return frame_.legend().hit(position, legendScroll);
  }
  std::optional<TooltipContent> tooltip(PointRef ref, const TooltipBehavior& behavior) const override;
  double legendScrollRange() const override { return frame_.legend().scrollRange(); }
  QRectF legendRect() const override { return frame_.legend().rect(); }
  bool animating(qint64 now) const override { return animate_ && progressAt(now) < 1; }

  struct Segment {
    int index = 0;
    double value = 0;
    double top = 0, bottom = 0;  // pixel rows
    double shift = 0;            // explode, to the right
    QColor color;
    QString label;
    QRectF labelRect;
    QPointF edge, end;  // labels beside the figure: the connector, from the segment to the label's side
    bool labelShown = false;
    bool labelMovedOut = false;  // an inside label too big for its segment, beside it
    QColor under;  // inside labels: what covers most of the label's box
  };
  const std::vector<Segment>& segments() const { return segments_; }
  // The whole figure's box.
  const QRectF& figure() const { return figure_; }

 private:
  // What the two kinds share; the pyramid has no neck.
  struct Shape {
    QString height, width, neckWidth, neckHeight;
    double gapRatio = 0;
    bool explode = false;
    int explodeIndex = -1;
    QString explodeOffset;
    bool pyramid = false;
  };
  template <class Chart>
  void build(const Chart& chart, const Shape& shape, const Runtime* runtime);
  double widthAt(double y) const;
  // A segment's outline, or that of the run from `first` up to `last` drawn as one.
  QPolygonF shapeOf(const Segment& first, const Segment& last) const;
  void placeLabels();
  // Labels beside the figure, bottom up: apart from each other and off the figure.
  void placeBeside(const std::vector<Segment*>& beside);
  bool fits(const QRectF& box, const Segment& seg) const;
  double progressAt(qint64 now) const;

  const SeriesBase* series_ = nullptr;
  QString seriesName_;
  Theme theme_;
  QLocale locale_;
  QRectF bounds_;
  std::optional<QColor> background_;
  Frame frame_;
  QRectF figure_;
  double neckWidth_ = 0, neckTop_ = 0;
  bool pyramid_ = false;
  double sum_ = 0;
  std::vector<Segment> segments_;
  std::vector<QPolygonF> marks_;  // segments, runs under a pixel merged
  std::vector<int> markSegment_;  // the first segment of each mark
  std::optional<PointRef> selected_;
  std::function<void(TooltipArgs&)> onTooltipRender_;
  QFont labelFont_;
  qint64 start_ = 0;
  bool animate_ = false;
};

}  // namespace chart
