/*
 * Prepares a boxstore::BoxStore for use: it points the store at one folder under the documents
 * folder, then hands it the adapters for the app's record types. Both entry points share the
 * helpers initStoreFolder and add. The full set-up registers its whole list without asking what is
 * already there, while the one for push messages asks by type id before each of its two adapters.
 * The lists overlap in the inbox message and its type, so on one store the full set-up has to come
 * first.
 */
#include "helpers/register_box_adapters.h"

#include <QDir>
#include <boxstore/box_store.h>

#include "app/data/model/alert/alert_attachments_model.h"
#include "app/data/model/alert/attachment_model.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/model/chart/chart_dynamic_sample_data.h"
#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_gauge_model_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/chart/demo_usage_model_data.h"
#include "app/data/model/chart/demo_usage_pie_model_data.h"
#include "app/data/model/chart/graphs_data.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/data/model/fcm/app_remote_message_model.h"
#include "app/data/model/home_modules/home_modules_list_model.h"
#include "app/data/model/home_modules/user_module_privilege_model.h"
#include "app/data/model/location/annual_power_usage_filter_model.h"
#include "app/data/model/location/annual_power_usage_model.h"
#include "app/data/model/location/company_list.h"
#include "app/data/model/location/month_list.h"
#include "app/data/model/location/monthly_power_usage_filter_model.h"
#include "app/data/model/location/monthly_power_usage_model.h"
#include "app/data/model/location/table_data.h"
#include "app/data/model/location/user_buildings_list.h"
#include "app/data/model/location/value_types_list.h"
#include "app/data/model/location/year_list.h"
#include "app/data/model/operator/operator_report_model.h"
#include "app/data/model/operator/report_drill_down_model.h"
#include "app/data/model/settings/number_format_adapter.h"
#include "app/data/model/settings/settings_model.h"
#include "platform/folders.h"
#include "app/data/model/shared/color_adapter.h"
#include "app/data/model/shared/enum_adapters.h"
#include "app/data/model/shared/icon_data.h"
#include "app/data/model/view_tab/reservation_view_tab_container_model.h"
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"

namespace {

// Both entry points go through here, so the push-message context and the full app build the
// store's path in the same way.
void initStoreFolder(boxstore::BoxStore& store) {
  const QString documents = platform::documentsDir();
  store.init(documents + QLatin1Char('/') + QLatin1String(boxstore::BoxStore::kFolderName));
}

// The adapter class cannot be deduced from the argument, so each call names it. It must be
// constructible without arguments, and the store receives it as a shared pointer.
template <class Adapter>
void add(boxstore::BoxStore& store) {
  store.registerAdapter(std::make_shared<Adapter>());
}

}  // namespace

void registerBoxAdapters(boxstore::BoxStore& store) {
  initStoreFolder(store);
  // This order is fixed: a second run fails at the first adapter.
  add<UserModulePrivilegeModelAdapter>(store);           // 0
  add<HomeModulesListModelAdapter>(store);               // 1
  add<ReservationViewTabContainerModelAdapter>(store);   // 2
  add<ReservationViewTabGroupModelAdapter>(store);       // 3
  add<UserNotificationModelAdapter>(store);              // 4
  add<OnDemandUserNotificationListModelAdapter>(store);  // 5
  add<LoadFullNotificationImageModelAdapter>(store);     // 6
  add<UserAlertNotificationListModelAdapter>(store);     // 8
  add<AlertAttachmentsModelAdapter>(store);              // 9
  add<AttachmentsAdapter>(store);                        // 10
  add<IconAdapter>(store);                               // 11
  add<ColorAdapter>(store);                              // 12
  add<AlertAttachmentTypeAdapter>(store);                // 13
  add<AnnualPowerUsageModelAdapter>(store);              // 15
  // The trailing numbers jump from 15 to 24 here: they do not follow the order of the calls, and 7
  // appears nowhere in the list. A new entry needs a number that no other line carries.
  add<AnnualPowerUsageFilterModelAdapter>(store);        // 24
  add<MonthlyPowerUsageModelAdapter>(store);             // 38
  add<MonthlyPowerUsageFilterModelAdapter>(store);       // 36
  add<CompanyListAdapter>(store);                        // 25
  add<UserBuildingsListAdapter>(store);                  // 26
  add<ValueTypesListAdapter>(store);                     // 27
  add<MonthListAdapter>(store);                          // 37
  add<YearListAdapter>(store);                           // 28
  add<TableDataAdapter>(store);                          // 14
  // This adapter and the next are the two that registerRemoteMessageAdapters also adds. No
  // isAdapterRegistered check guards them here, so a store that already went through that function
  // would meet a taken type id at this line, after the 23 adapters above.
  add<AppRemoteMessageModelAdapter>(store);              // 16
  add<AppRemoteMessageTypeAdapter>(store);               // 17
  add<FrequencyTypeIdAdapter>(store);                    // 18
  add<FrequencySpecialTypeAdapter>(store);               // 19
  add<DemoUsageModelAdapter>(store);                     // 20
  add<DemoUsageModelDataAdapter>(store);                 // 21
  add<DemoUsageGaugeModelDataAdapter>(store);            // 33
  add<ChartSampleDataAdapter>(store);                    // 22
  add<BasicWidgetIdAdapter>(store);                      // 23
  add<BasicWidgetGroupIdAdapter>(store);                 // 34
  add<DemoUsagePieModelDataAdapter>(store);              // 35
  add<GraphsDataAdapter>(store);                         // 29
  add<OperatorReportModelAdapter>(store);                // 30
  add<ChartDynamicSampleDataAdapter>(store);             // 31
  add<ReportDrillDownModelAdapter>(store);               // 32
  add<SettingsModelAdapter>(store);                      // 39
  add<NumberFormatAdapter>(store);                       // 40
  startOptimalDisplayModeOnPhone();
}

// Repeating this on the same store sets the folder again but adds no adapter twice. After
// registerBoxAdapters both checks find their ids taken, which leaves only the folder step.
void registerRemoteMessageAdapters(boxstore::BoxStore& store) {
  initStoreFolder(store);
  // The check goes by type id, not by class, and each adapter has its own, so one already present
  // does not keep the other from being added.
  if (!store.isAdapterRegistered(AppRemoteMessageModelAdapter::kTypeId)) add<AppRemoteMessageModelAdapter>(store);
  if (!store.isAdapterRegistered(AppRemoteMessageTypeAdapter::kTypeId)) add<AppRemoteMessageTypeAdapter>(store);
}

void startOptimalDisplayModeOnPhone() {}
