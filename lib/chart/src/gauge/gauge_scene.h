#pragma once

#include <chart/gauge/radial_gauge.h>

#include "layout/frame.h"
#include "view/scene.h"

namespace chart {

// Radial gauge. Angles: degrees clockwise from the positive x direction.
class GaugeScene : public Scene {
 public:
  GaugeScene(const RadialGauge& gauge, const QRectF& bounds, const Theme& theme, const Runtime* runtime);

  void paint(QPainter& p, qint64 now) const override;
  std::optional<PointRef> hitPoint(QPointF) const override { return std::nullopt; }
  bool animating(qint64 now) const override;

  // Where axis i draws a value, for tests and clients.
  QPointF centre(int axis) const { return axes_.at(axis).centre; }
  double radius(int axis) const { return axes_.at(axis).radius; }
  double angleOf(int axis, double value) const;

 private:
  struct AxisGeom {
    const RadialAxis* axis = nullptr;
    QPointF centre;
    double radius = 0;
    double sweep = 0;
    qint64 start = 0;
    bool animate = false;
  };
  void paintAxis(QPainter& p, const AxisGeom& a, qint64 now) const;
  void paintTicksAndLabels(QPainter& p, const AxisGeom& a, double shownTo, double line) const;
  void paintPointers(QPainter& p, const AxisGeom& a, qint64 now) const;
  static QBrush axisBrush(const AxisGeom& a, const std::optional<SweepGradient>& g, const std::optional<QColor>& color,
                          const QColor& fallback);
  // Loading: the axis draws itself along its sweep; pointers move after it.
  double loadProgress(const AxisGeom& a, qint64 now) const;
  double pointerValue(const AxisGeom& a, double value, bool animated, int duration, QEasingCurve::Type curve,
                      qint64 now) const;

  const RadialGauge& gauge_;
  Theme theme_;
  QLocale locale_;
  QRectF bounds_;
  Frame frame_;
  std::vector<AxisGeom> axes_;
};

}  // namespace chart
