#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/operator/report_drill_down_model.h"

// Box "ReportDrillDownModelBoxV3_<code>" of ReportDrillDownModel records; its view: every record.
// Shared by every user of the server.
class ReportDrillDownModelBox : public RecordBox<ReportDrillDownModel> {
 public:
  explicit ReportDrillDownModelBox(std::shared_ptr<MyPreferences> preferences);

  // "<contract>/<report>/<date>": contract 12, report 7 and date D give 12/7/D.
  static QString makeId(qint64 contractsId, qint64 reportId, const QString& date);
  // Stores the record under the key of its own fields (the date the server answered with).
  void putData(const Record& record);
  // Whether a stored record has all three fields equal; compared on the records, not by key.
  bool isExist(qint64 contractsId, qint64 reportId, const QString& date) const;
  // The first such record in key order, or none.
  Record getData(qint64 contractsId, qint64 reportId, const QString& date) const;
};
