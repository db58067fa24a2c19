#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "../../integration/integration_fixture.h"
#include "app/controller/dashboard/dashboard_controller.h"

namespace dashboard_test {

// A signed-in session of the stand-in's demo account, whose buildings the dashboard lists.
class DashboardTest : public integration::IntegrationTest {
 public:
  static constexpr int kDemoAccount = 101;

  void SetUp() override;

  // The controller, created (and started) on the first call.
  std::shared_ptr<DashboardController> controller();
  // Waits until the start has filled the building, building-part and year lists.
  void waitForStart();
  // Picks the entry of `id` from a loaded level list, as the filter panel does.
  void chooseBuilding(qint64 id);
  void chooseProperty(qint64 id);
  void chooseTower(qint64 id);
  void chooseFloor(qint64 id);
  void chooseRoom(qint64 id);
  void chooseBuildingPart(qint64 id);
  void chooseGeneralDistribution(qint64 id);

  // The raw queries of the requests to `path`, in arrival order.
  static std::vector<std::string> queriesTo(const std::string& path);
  // Waits until `count` requests to `path` have come and the event loop has applied their replies.
  static bool waitForRequests(const std::string& path, std::size_t count);
  // Runs the event loop until no call of the app's client is in flight.
  static void settle();
  // Requests of the seven reports so far.
  static std::size_t reportRequests();

  std::string token;
};

}  // namespace dashboard_test
