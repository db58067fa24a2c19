#pragma once

#include <QList>
#include <QWidget>

#include "platform/map_controller.h"
#include "platform/map_types.h"

namespace platform {

// A map with markers. Reports `created` once it can be driven, handing over its controller
// (which it owns).
class MapView : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

  virtual void setInitialCamera(const CameraPosition& position) = 0;
  virtual void setMapType(MapType type) = 0;
  // Replaces every marker; markers with the same id: the last one is shown.
  virtual void setMarkers(const QList<Marker>& markers) = 0;

  // The band at the map's top that other widgets cover (a search bar): info windows keep below
  // it, so the whole window answers clicks.
  void setCoveredTop(int pixels) {
    coveredTop_ = pixels;
    update();
  }
  int coveredTop() const { return coveredTop_; }

 signals:
  void created(platform::MapController* controller);

 private:
  int coveredTop_ = 0;
};

}  // namespace platform
