#include "app/data/boxes/report_drill_down_model_box.h"

ReportDrillDownModelBox::ReportDrillDownModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("ReportDrillDownModelBoxV3_"), std::move(preferences)) {}
