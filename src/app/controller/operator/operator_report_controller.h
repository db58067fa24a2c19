#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <boxstore/value.h>

#include "app/core/controller/base_controller.h"
#include "app/data/model/operator/contract_list.h"
#include "app/data/model/operator/operator_report_model.h"
#include "app/data/model/operator/report_drill_down_model.h"
#include "app/data/model/operator/report_list.h"
#include "reactive/list.h"
#include "reactive/status.h"
#include "reactive/value.h"

class OperatorReportRepository;

// The operator report screen and its drill-downs: the contract and report choices, the report
// shown, the month and day last drilled into, and the day view's search and layout.
class OperatorReportController : public BaseController {
  Q_OBJECT
 public:
  using Report = std::shared_ptr<OperatorReportModel>;
  using Day = std::shared_ptr<ReportDrillDownModel>;

  explicit OperatorReportController(std::shared_ptr<OperatorReportRepository> repository);

  // The contracts; the first is chosen and its reports asked for. A failure shows its message.
  QCoro::Task<> getContract();
  // The contract's reports, the first chosen; applied only while that contract is still chosen.
  QCoro::Task<> getReport(qint64 contractId);
  // The chosen report, from the box when useCache; applied only while it is still chosen.
  QCoro::Task<> loadData(bool useCache);
  // The month of the chosen report into monthReportModel (cleared when it has no chart). Throws
  // the failure, or when no contract or report is chosen, without a request.
  QCoro::Task<> loadMonthlyData(bool useCache, QString yearMonth);
  // The day of the chosen report into reportDrillDownModel (cleared when it has no rows); throws
  // as loadMonthlyData.
  QCoro::Task<> loadDateData(bool useCache, QString date);
  // Writes the chart's PNG whole as the one chart image and shares it; whether it was shared.
  // Nothing is shared when there are no bytes or the write fails (the user is told why).
  static bool shareChartFile(const QByteArray& pngBytes);

  // The rows of the day that hold searchText in any value (case aside); all of them without one.
  std::shared_ptr<OperatorReportRepository> repository;
  reactive::Value<Report> operatorReportModel;
  reactive::Value<Report> monthReportModel;
  reactive::Value<Day> reportDrillDownModel;
  reactive::List<std::shared_ptr<ContractList>> contractList;
  reactive::Value<std::shared_ptr<ContractList>> selectedContract;
  reactive::List<std::shared_ptr<ReportList>> reportList;
  reactive::Value<std::shared_ptr<ReportList>> selectedReport;
  // The day rows the search leaves, as the day view shows them.
  QList<boxstore::Map> filteredData;
  reactive::Value<QString> searchText;
  reactive::Value<bool> isGridView{false};
  // The report area: loading (also at first), the report, no records, or a failure's text.
  reactive::Value<reactive::Status<Report>> status;

 protected:
  void onInit() override;

 private:
  QCoro::Task<> start();
  qint64 chosenContractId() const;
  qint64 chosenReportId() const;
};
