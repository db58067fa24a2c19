#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <chart/view/chart_description.h>
#include <memory>
#include <vector>

namespace chart {

class ChartView;
class Clock;
struct Runtime;

// What a ChartView shows over a chart as the pointer asks: the tooltip, the trackball and the
// crosshair, kept in the view's runtime, and their hide delays.
class TrackingController {
 public:
  explicit TrackingController(ChartView& view);

  void showTooltip(int seriesIndex, int pointIndex);
  void showTooltipAt(QPointF position);
  void hideTooltip();
  bool isTooltipShown() const;
  QString tooltipHeader() const;
  QString tooltipText() const;

  void showTrackballAt(QPointF position);
  void hideTrackball();
  QStringList trackballTexts() const;
  bool isTrackballShown() const;
  std::vector<TrackedPoint> trackballPoints() const;

  void showCrosshairAt(QPointF position);
  void hideCrosshair();
  bool isCrosshairShown() const;
  QStringList crosshairAxisTexts() const;

  // Hides a trackball or crosshair whose hide delay after the release has run out; true while one waits.
  bool expireTracking(qint64 now);

 private:
  ChartView& view_;
  const ChartDescription& description_;
  const std::shared_ptr<Clock>& clock_;
  const std::unique_ptr<Runtime>& runtime_;
};

}  // namespace chart
