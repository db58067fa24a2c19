/*
 * Gives code that must handle the box wrappers alike one compile-time list to walk. The caller
 * passes a generic callable, which receives an empty type tag and reads the wrapper class from it,
 * so no box object is needed or created here. A wrapper left out of the list is skipped by
 * whatever is built on it.
 */
#pragma once

#include <type_traits>

#include "app/data/boxes/home_modules_list_model_box.h"
#include "app/data/boxes/reservation_view_tab_container_model_box.h"
#include "app/data/boxes/reservation_view_tab_group_model_box.h"
#include "app/data/boxes/user_notification_model_box.h"
#include "app/data/boxes/on_demand_user_notification_list_model_box.h"
#include "app/data/boxes/load_full_notification_image_model_box.h"
#include "app/data/boxes/operator_report_model_box.h"
#include "app/data/boxes/user_alert_notification_model_box.h"
#include "app/data/boxes/alert_attachment_model_box.h"
#include "app/data/boxes/annual_power_usage_model_box.h"
#include "app/data/boxes/annual_power_usage_filter_model_box.h"
#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/data/boxes/user_module_privilege_model_box.h"
#include "app/data/boxes/report_drill_down_model_box.h"
#include "app/data/boxes/settings_model_box.h"

// Calls f(std::type_identity<Wrapper>{}) for the fifteen box wrappers, in their fixed
// registration and opening order.
template <class F>
void forEachBoxWrapperType(F&& f) {
  // f is called as a plain lvalue rather than forwarded, because one callable serves the whole
  // list and keeps its state from call to call.
  f(std::type_identity<HomeModulesListModelBox>{});
  f(std::type_identity<ReservationViewTabContainerModelBox>{});
  f(std::type_identity<ReservationViewTabGroupModelBox>{});
  f(std::type_identity<UserNotificationModelBox>{});
  f(std::type_identity<OnDemandUserNotificationListModelBox>{});
  f(std::type_identity<LoadFullNotificationImageModelBox>{});
  f(std::type_identity<OperatorReportModelBox>{});
  f(std::type_identity<UserAlertNotificationModelBox>{});
  f(std::type_identity<AlertAttachmentModelBox>{});
  f(std::type_identity<AnnualPowerUsageModelBox>{});
  f(std::type_identity<AnnualPowerUsageFilterModelBox>{});
  f(std::type_identity<AppRemoteMessageModelBox>{});
  // HomeModulesListModelBox, first in the list, looks this wrapper up only when its privileges are
  // asked for, so coming later here is fine.
  f(std::type_identity<UserModulePrivilegeModelBox>{});
  f(std::type_identity<ReportDrillDownModelBox>{});
  f(std::type_identity<SettingsModelBox>{});
}
