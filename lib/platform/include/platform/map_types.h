#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace platform {

enum class MapType { none, normal, satellite, terrain, hybrid };

// A position in degrees; a marker's is kept within -90..90 and -180 up to (not incl.) 180.
struct LatLng {
  double latitude = 0;
  double longitude = 0;

  LatLng normalized() const;
  bool operator==(const LatLng&) const = default;
};

struct LatLngBounds {
  LatLng southwest;
  LatLng northeast;
};

struct CameraPosition {
  LatLng target;
  double zoom = 0;
  double bearing = 0;
  double tilt = 0;
};

// Shown above its marker; a tap on it runs onTap.
struct InfoWindow {
  QString title;
  QString snippet;
  std::function<void()> onTap;
};

// Anchored at the bottom centre of its icon (PNG bytes).
struct Marker {
  QString markerId;
  LatLng position;
  QByteArray icon;
  InfoWindow infoWindow;
};

}  // namespace platform
