/*
 * Reads the one flag of the sync answer; the object check runs first, as the inner call, so "sync"
 * is looked up only in a JSON object.
 */
#include "app/data/model/dashboard/on_demand_user_notification_sync_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

OnDemandUserNotificationSyncModel OnDemandUserNotificationSyncModel::fromJson(const nlohmann::ordered_json& json) {
  constexpr const char* kRecord = "OnDemandUserNotificationSyncModel";
  OnDemandUserNotificationSyncModel model;
  model.sync = json_fields::optionalBool(json_fields::requireObject(json, kRecord), "sync", kRecord, false);
  return model;
}
