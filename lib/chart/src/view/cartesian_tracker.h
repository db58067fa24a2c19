#pragma once

#include <QPointF>
#include <QStringList>
#include <optional>
#include <vector>

#include "view/scene.h"

class QRectF;

namespace chart {

class AxisScale;
struct CartesianChart;
class CartesianScene;
struct SeriesGeom;

// The interaction stage's trackball and crosshair over a cartesian scene: what they show at a
// pointer position.
class CartesianTracker {
 public:
  explicit CartesianTracker(const CartesianScene& scene);

  Tracking trackball(QPointF position, const TrackballBehavior& b) const;
  std::optional<CrosshairShown> crosshair(QPointF position, const CrosshairBehavior& b) const;

 private:
  // A visible series as the trackball searches it.
  struct Source;
  std::optional<double> nearestX(const std::vector<Source>& sources, double along, double target) const;
  void trackPoints(const std::vector<Source>& sources, double x, const TrackballBehavior& b, const QString& xText,
                   Tracking& out, QStringList& groupLines) const;
  void arrangeTooltips(Tracking& out, const TrackballBehavior& b, QPointF position, double px, const QString& xText,
                       const QStringList& groupLines) const;

  const CartesianScene& scene_;
  const CartesianChart& chart_;
  const bool& transposed_;
  const QRectF& plot_;
  const AxisScale& xs_;
  const AxisScale& ys_;
  const std::vector<SeriesGeom>& series_;
};

}  // namespace chart
