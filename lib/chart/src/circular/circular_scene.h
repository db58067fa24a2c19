#pragma once

#include <chart/circular/circular_chart.h>

#include "layout/frame.h"
#include "view/scene.h"

namespace chart {

// Pie and doughnut. Angles: degrees clockwise from the top.
class CircularScene : public Scene {
 public:
  CircularScene(const CircularChart& chart, const QRectF& bounds, const Theme& theme, const Runtime* runtime);

  void paint(QPainter& p, qint64 now) const override;
  std::optional<PointRef> hitPoint(QPointF position) const override;
  std::optional<PointRef> hitLegend(QPointF position) const override { return frame_.legend().hit(position, legendScroll); }
  std::optional<TooltipContent> tooltip(PointRef ref, const TooltipBehavior& behavior) const override;
  double legendScrollRange() const override { return frame_.legend().scrollRange(); }
  QRectF legendRect() const override { return frame_.legend().rect(); }
  bool animating(qint64 now) const override { return animate_ && progressAt(now) < 1; }

  QPointF centre() const { return centre_; }
  double radius() const { return radius_; }

 private:
  struct Slice {
    int index = 0;
    double value = 0;
    double start = 0;  // degrees from the top, clockwise
    double sweep = 0;
    QColor color;
    QString x;
    QString label;
    QPointF offset;  // explode
    // Outside labels: connector from `edge` over `elbow` to the label.
    QPointF edge, elbow;
    QRectF labelRect;
    bool labelShown = false;
  };
  QPainterPath slicePath(const Slice& s, double progress) const;
  void placeLabels();
  double progressAt(qint64 now) const;

  const CircularChart& chart_;
  const CircularSeries* series_ = nullptr;
  Theme theme_;
  QLocale locale_;
  QRectF bounds_;
  Frame frame_;
  QPointF centre_;
  double radius_ = 0, inner_ = 0, sum_ = 0;
  std::vector<Slice> slices_;
  QFont labelFont_;
  qint64 start_ = 0;
  bool animate_ = false;
};

}  // namespace chart
