/*
 * Supplies only the prefix of the box's name; storing and reading come from RecordBox.
 */
#include "app/data/boxes/annual_power_usage_filter_model_box.h"

AnnualPowerUsageFilterModelBox::AnnualPowerUsageFilterModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("annualPowerUsageFilterModelBox_"), std::move(preferences)) {}
