/*
 * Caches drill-down records by contract, report and date, in the same way as the operator reports
 * but in a box of its own, so equal keys in the two boxes do not clash.
 */
#include "app/data/boxes/report_drill_down_model_box.h"

#include "app/data/boxes/operator_report_model_box.h"

ReportDrillDownModelBox::ReportDrillDownModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("ReportDrillDownModelBoxV3_"), std::move(preferences)) {}

QString ReportDrillDownModelBox::makeId(qint64 contractsId, qint64 reportId, const QString& date) {
  // Sharing the builder keeps both key formats the same: 12, 3 and "2024-01" give "12/3/2024-01".
  return OperatorReportModelBox::makeId(contractsId, reportId, date);
}

void ReportDrillDownModelBox::putData(const Record& record) {
  putAt(makeId(record->contractsId, record->reportId, record->date), record);
}

bool ReportDrillDownModelBox::isExist(qint64 contractsId, qint64 reportId, const QString& date) const {
  return getData(contractsId, reportId, date) != nullptr;
}

ReportDrillDownModelBox::Record ReportDrillDownModelBox::getData(qint64 contractsId, qint64 reportId,
                                                                 const QString& date) const {
  // The date is compared as exact text, and the first match in key order wins.
  for (const Record& record : getIterable())
    if (record->contractsId == contractsId && record->reportId == reportId && record->date == date) return record;
  return nullptr;
}
