#include "app/data/boxes/operator_report_model_box.h"

OperatorReportModelBox::OperatorReportModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("OperatorReportModelBoxV3_"), std::move(preferences)) {}
