#pragma once

#include <QStringList>

#include "platform/map_view.h"

namespace platform {

// A map for tests: reports `created` only when reportCreated() is called, and writes every
// call to `log`, e.g. "camera 24.4539,54.3773 zoom 5 bearing 0 tilt 0",
// "bounds 1,2 3,4 padding 120", "info 3" or "info 3 unknown".
class FakeMapView : public MapView {
  Q_OBJECT
 public:
  explicit FakeMapView(QWidget* parent = nullptr);

  void setInitialCamera(const CameraPosition& position) override;
  void setMapType(MapType type) override;
  void setMarkers(const QList<Marker>& markers) override;

  void reportCreated();
  // Runs the tap handler of the marker's info window; false for an unknown id.
  bool tapInfoWindow(const QString& markerId) const;
  const Marker* marker(const QString& markerId) const;

  QStringList log;
  QList<Marker> markers;
  CameraPosition initialCamera;
  MapType mapType = MapType::normal;

 private:
  MapController* controller_ = nullptr;
};

}  // namespace platform
