/*
 * Wraps longitude into -180 up to but excluding 180 (190 becomes -170); latitude is clamped.
 */
#include "platform/map_types.h"

#include <algorithm>
#include <cmath>

namespace platform {

LatLng LatLng::normalized() const {
  double lon = std::fmod(longitude + 180.0, 360.0);
  if (lon < 0) lon += 360.0;
  return {std::clamp(latitude, -90.0, 90.0), lon - 180.0};
}

}  // namespace platform
