#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/operator/report_drill_down_model.h"

// Box "ReportDrillDownModelBoxV3_<code>" of ReportDrillDownModel records; its view: every record.
class ReportDrillDownModelBox : public RecordBox<ReportDrillDownModel> {
 public:
  explicit ReportDrillDownModelBox(std::shared_ptr<MyPreferences> preferences);
};
