#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/settings/settings_model.h"

// Box "SettingsModelBoxV1" of SettingsModel records; its view: every record.
class SettingsModelBox : public RecordBox<SettingsModel> {
 public:
  explicit SettingsModelBox(std::shared_ptr<MyPreferences> preferences);
};
