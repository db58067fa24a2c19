/*
 * Checks how two geocoders end their lookup tasks: the desktop one fails without waiting, while
 * the fake holds three lookups until release() and then gives each its own outcome. Tasks expected
 * to throw go through failsWithRuntimeError, which turns the exception into a bool.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/desktop_geocoder.h"
#include "platform/fake_geocoder.h"

namespace geocoder_test {

// Whether the lookup failed with runtime_error (QCoro::waitFor never returns from a task that throws).
QCoro::Task<bool> failsWithRuntimeError(QCoro::Task<QList<platform::GeoPosition>> lookup) {
  try {
    co_await std::move(lookup);
  } catch (const std::runtime_error&) {
    co_return true;
  }
  co_return false;
}

TEST(Geocoder, DesktopLookupFailsAtOnce) {
  platform::DesktopGeocoder geocoder;
  auto lookup = geocoder.locationFromAddress(QStringLiteral("GERMANY"));
  // The task has finished before any event loop runs, and its error stays inside it until it is
  // awaited.
  EXPECT_TRUE(lookup.isReady());
  EXPECT_TRUE(QCoro::waitFor(failsWithRuntimeError(std::move(lookup))));
}

TEST(Geocoder, FakeAnswersAsScriptedAndHoldsUntilReleased) {
  platform::FakeGeocoder geocoder;
  geocoder.answers[QStringLiteral("Atlantis")] = {{1.5, 2.5}};
  geocoder.failing.insert(QStringLiteral("Failland"));
  // Set before the lookups, so all three are still pending at the isReady check.
  geocoder.hold = true;
  auto found = geocoder.locationFromAddress(QStringLiteral("Atlantis"));
  auto failed = geocoder.locationFromAddress(QStringLiteral("Failland"));
  auto none = geocoder.locationFromAddress(QStringLiteral("Nowhere"));
  EXPECT_EQ(geocoder.asked.size(), 3);
  EXPECT_FALSE(found.isReady() || failed.isReady() || none.isReady());

  geocoder.release();
  const QList<platform::GeoPosition> positions = QCoro::waitFor(std::move(found));
  ASSERT_EQ(positions.size(), 1);
  EXPECT_EQ(positions[0].latitude, 1.5);
  EXPECT_EQ(positions[0].longitude, 2.5);
  EXPECT_TRUE(QCoro::waitFor(failsWithRuntimeError(std::move(failed))));
  // An address in neither answers nor failing yields an empty list, not an exception.
  EXPECT_TRUE(QCoro::waitFor(std::move(none)).isEmpty());
  EXPECT_EQ(geocoder.completed.size(), 3);
}

}  // namespace geocoder_test
