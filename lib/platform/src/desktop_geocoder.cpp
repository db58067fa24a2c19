/*
 * Fails each lookup: co_return makes it a coroutine, so awaiting rethrows the error.
 */
#include "platform/desktop_geocoder.h"

#include <stdexcept>

namespace platform {

QCoro::Task<QList<GeoPosition>> DesktopGeocoder::locationFromAddress(QString) {
  throw std::runtime_error("No geocoder on this platform");
  co_return {};
}

}  // namespace platform
