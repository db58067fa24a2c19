/*
 * Gives RecordBox the name prefix for this record type and adds no behaviour.
 */
#include "app/data/boxes/annual_power_usage_model_box.h"

AnnualPowerUsageModelBox::AnnualPowerUsageModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("AnnualPowerUsageModelBoxV3_"), std::move(preferences)) {}
