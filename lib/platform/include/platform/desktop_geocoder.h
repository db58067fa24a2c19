#pragma once

#include "platform/geocoder.h"

namespace platform {

// The desktop has no geocoder: every lookup fails at once.
class DesktopGeocoder : public Geocoder {
 public:
  QCoro::Task<QList<GeoPosition>> locationFromAddress(QString address) override;
};

}  // namespace platform
