#include <gtest/gtest.h>

#include "../drawer/drawer_fixture.h"
#include "app/controller/dashboard/dashboard_controller.h"
#include "reactive/container.h"
#include "reactive/navigator.h"

namespace {

class DashboardReopen : public DrawerFixture {};

// The drawer deletes the dashboard's controller before it opens the page again: the new page
// must not inherit the choices of the one it replaces.
TEST_F(DashboardReopen, EveryOpeningFromTheDrawerStartsFromTheInitialValues) {
  addModule(1, QStringLiteral("Dashboards"));
  addPrivilege(1);
  addSection(153, 1, QStringLiteral("Dashboard"));
  addPage(574, 153, 1, QStringLiteral("Dashboard"));
  auto& container = reactive::Container::instance();

  drawer()->navigation(1, 153, 574, QStringLiteral("Dashboard / Dashboard"));
  const auto first = container.find<DashboardController>();
  first->selectedBuildingPart = Purpose{7, QStringLiteral("Chosen")};
  drawer()->navigation(1, 153, 574, QStringLiteral("Dashboard / Dashboard"));
  const auto second = container.find<DashboardController>();

  EXPECT_EQ(routeOf(navigator().current()), "DashboardPage");
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->isClosed());
  EXPECT_EQ(second->selectedBuildingPart().purposeId, 0);
}

}  // namespace
