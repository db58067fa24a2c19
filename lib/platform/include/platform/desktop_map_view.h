#pragma once

#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <functional>

#include "platform/map_view.h"

class QToolButton;
class QTimer;

namespace platform {

// Our own map: Web Mercator with the countries' outlines drawn from a compiled-in asset, a
// palette per map type, PNG markers and one info window at a time. No tiles, no network.
// Drag pans, the wheel and the +/− buttons zoom; camera moves are animated on the clock.
// Reports `created` when first shown.
class DesktopMapView : public MapView {
  Q_OBJECT
 public:
  using Clock = std::function<qint64()>;  // milliseconds
  static constexpr int kAnimationMs = 400;
  static constexpr double kMinZoom = 1, kMaxZoom = 20;

  explicit DesktopMapView(QWidget* parent = nullptr);
  ~DesktopMapView() override;

  void setInitialCamera(const CameraPosition& position) override;
  void setMapType(MapType type) override;
  void setMarkers(const QList<Marker>& markers) override;
  MapType mapType() const { return mapType_; }

  // Animations read this clock; tests step a clock of their own.
  void setClock(Clock clock);

  // The camera as drawn now (mid-animation: the step the clock has reached).
  CameraPosition camera() const;
  // Where a position lies in the widget under the camera as drawn now.
  QPointF project(const LatLng& position) const;
  QString openInfoWindow() const { return openInfoWindow_; }
  // The open info window's area in the widget; empty when none is open.
  QRectF infoWindowRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  friend class DesktopMapViewController;
  struct Camera {
    double x = 0.5, y = 0.5;  // Mercator, the world being 0..1 on each axis
    double zoom = kMinZoom;
  };

  void moveTo(const Camera& target, bool animated);
  Camera current() const;
  double worldPixels(double zoom) const;
  QPointF toWidget(const Camera& camera, double x, double y) const;
  const Marker* markerAt(const QPointF& point) const;
  const Marker* findMarker(const QString& markerId) const;
  const QPixmap& iconOf(const QByteArray& png);
  void zoomBy(double steps, const QPointF& around);
  bool showInfoWindow(const QString& markerId);
  void placeButtons();

  QList<Marker> markers_;
  QHash<QString, qsizetype> markerIndex_;  // id → the last marker of that id
  QHash<QByteArray, QPixmap> icons_;
  MapType mapType_ = MapType::normal;
  Camera from_, to_;
  qint64 animationStart_ = 0;
  bool animating_ = false;
  Clock clock_;
  QTimer* frameTimer_;
  QString openInfoWindow_;
  QPointF pressPoint_;
  Camera pressCamera_;
  bool pressed_ = false, dragged_ = false;
  bool created_ = false;
  MapController* controller_ = nullptr;
  QToolButton* zoomIn_;
  QToolButton* zoomOut_;
};

}  // namespace platform
