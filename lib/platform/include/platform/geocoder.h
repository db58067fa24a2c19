#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace platform {

// A position in decimal degrees.
struct GeoPosition {
  double latitude = 0;
  double longitude = 0;
};

// Finds the positions of an address text.
class Geocoder {
 public:
  virtual ~Geocoder() = default;
  // The positions found for `address`, best first (empty when none); throws std::runtime_error
  // when the lookup fails or the platform has no geocoder.
  virtual QCoro::Task<QList<GeoPosition>> locationFromAddress(QString address) = 0;
};

}  // namespace platform
