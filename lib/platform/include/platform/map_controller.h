#pragma once

#include <QObject>
#include <QString>

#include "platform/map_types.h"

namespace platform {

// What a created map lets its owner do. Owned by its map view.
class MapController : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  virtual void animateCamera(const CameraPosition& position) = 0;
  // Fits the box into the view, `padding` logical pixels in from every edge.
  virtual void animateCameraToBounds(const LatLngBounds& bounds, double padding) = 0;
  // False for an id no marker has.
  virtual bool showMarkerInfoWindow(const QString& markerId) = 0;
};

}  // namespace platform
