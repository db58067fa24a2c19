/*
 * Caches operator reports under a text key built from contract, report and month. Writing uses
 * that key, whereas lookup scans the records and compares the three fields, so a report is found
 * by its content.
 */
#include "app/data/boxes/operator_report_model_box.h"

namespace {

bool isReportOf(const OperatorReportModel& report, qint64 contractsId, qint64 reportId, const QString& yearMonth) {
  return report.contractsId == contractsId && report.reportId == reportId && report.yearMonth == yearMonth;
}

}  // namespace

OperatorReportModelBox::OperatorReportModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("OperatorReportModelBoxV3_"), std::move(preferences)) {}

QString OperatorReportModelBox::makeId(qint64 contractsId, qint64 reportId, const QString& yearMonth) {
  // The slashes keep the numbers apart: without them contract 1, report 23 and contract 12, report
  // 3 would share a key.
  return QString::number(contractsId) + u'/' + QString::number(reportId) + u'/' + yearMonth;
}

// The three fields must be set beforehand, since the key is taken from them.
void OperatorReportModelBox::putData(const Record& report) {
  putAt(makeId(report->contractsId, report->reportId, report->yearMonth), report);
}

bool OperatorReportModelBox::isExist(qint64 contractsId, qint64 reportId, const QString& yearMonth) const {
  return getData(contractsId, reportId, yearMonth) != nullptr;
}

OperatorReportModelBox::Record OperatorReportModelBox::getData(qint64 contractsId, qint64 reportId,
                                                               const QString& yearMonth) const {
  // A closed box yields an empty list, so the result is null.
  for (const Record& report : getIterable())
    if (isReportOf(*report, contractsId, reportId, yearMonth)) return report;
  return nullptr;
}
