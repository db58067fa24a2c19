/*
 * Pins down the text form of the shared enums and the numbers the server uses for them, including
 * numbers that stand for nothing and must come out as none.
 */
#include <gtest/gtest.h>

#include "app/constants/basic_widget_group_id.h"
#include "app/constants/basic_widget_id.h"
#include "app/constants/frequency_type_id.h"
#include "app/constants/notification_user_type.h"
#include "app/constants/tab_update_type.h"

TEST(SharedEnums, TextFormIsTheEnumNameAPointAndTheValueName) {
  EXPECT_EQ(enumText(NotificationUserType::admin), "NotificationUserType.admin");
  EXPECT_EQ(enumText(FrequencyTypeId::onDemand), "FrequencyTypeId.onDemand");
  EXPECT_EQ(enumText(TabUpdateType::selected), "TabUpdateType.selected");
  EXPECT_EQ(enumText(BasicWidgetId::chart32), "BasicWidgetId.chart32");
  EXPECT_EQ(enumCount<BasicWidgetId>(), 33);
  EXPECT_EQ(enumCount<BasicWidgetGroupId>(), 9);
}

TEST(SharedEnums, ServerNumbersMapToKindsAndGroups) {
  // The numbers do not follow the names: 1 is chart20 while 21 is chart1, and some kinds have
  // negative numbers. The last row lies beyond 32 bits.
  const std::pair<qint64, BasicWidgetId> kinds[] = {{1, BasicWidgetId::chart20},  {21, BasicWidgetId::chart1},
                                                    {-2, BasicWidgetId::chart8},  {8, BasicWidgetId::none},
                                                    {0, BasicWidgetId::none},     {52, BasicWidgetId::chart19},
                                                    {-6, BasicWidgetId::chart32}, {1LL << 40, BasicWidgetId::none}};
  for (const auto& [number, kind] : kinds) EXPECT_EQ(basicWidgetIdFromValue(number), kind) << number;
  // Going to the number and back must give the same value, which also proves that no two of these
  // 32 values share a number.
  for (int i = 1; i < enumCount<BasicWidgetId>(); ++i) {
    EXPECT_EQ(basicWidgetIdFromValue(basicWidgetIdValue(BasicWidgetId(i))), BasicWidgetId(i));
  }
  EXPECT_EQ(basicWidgetGroupIdFromValue(8), BasicWidgetGroupId::group8);
  EXPECT_EQ(basicWidgetGroupIdFromValue(9), BasicWidgetGroupId::none);
  EXPECT_EQ(basicWidgetGroupIdFromValue(-1), BasicWidgetGroupId::none);
  EXPECT_EQ(basicWidgetGroupIdValue(BasicWidgetGroupId::group3), 3);
}
