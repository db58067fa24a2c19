#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/operator/operator_report_model.h"

// Box "OperatorReportModelBoxV3_<code>" of OperatorReportModel records; its view: every record.
// Shared by every user of the server.
class OperatorReportModelBox : public RecordBox<OperatorReportModel> {
 public:
  explicit OperatorReportModelBox(std::shared_ptr<MyPreferences> preferences);

  // "<contract>/<report>/<year-month>": 12/3/ for a report, 12/3/2024-01 for its month.
  static QString makeId(qint64 contractsId, qint64 reportId, const QString& yearMonth);
  // Stores the report under the key of its own fields, replacing the record there.
  void putData(const Record& report);
  // Whether a stored record has all three fields equal; compared on the records, not by key.
  bool isExist(qint64 contractsId, qint64 reportId, const QString& yearMonth) const;
  // The first such record in key order, or none.
  Record getData(qint64 contractsId, qint64 reportId, const QString& yearMonth) const;
};
