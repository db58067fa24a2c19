#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/operator/operator_report_model.h"

// Box "OperatorReportModelBoxV3_<code>" of OperatorReportModel records; its view: every record.
class OperatorReportModelBox : public RecordBox<OperatorReportModel> {
 public:
  explicit OperatorReportModelBox(std::shared_ptr<MyPreferences> preferences);
};
