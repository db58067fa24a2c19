/*
 * Opens the settings box under one fixed name, without a code suffix.
 */
#include "app/data/boxes/settings_model_box.h"

SettingsModelBox::SettingsModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("SettingsModelBoxV1"), std::move(preferences), false) {}
