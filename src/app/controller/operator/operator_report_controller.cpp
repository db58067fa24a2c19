/*
 * Drives a two-level choice, contract then report, and loads the chosen report for display.
 * Control runs as a chain: the contract list selects its first contract, that contract's report
 * list selects its first report, and a change of report loads its data. The steps share one
 * status, which takes the empty and error outcomes of the whole chain. Each coroutine may outlive
 * the controller, so it holds the repository itself and checks a QPointer after every wait before
 * touching members. Monthly and daily data load on request beside the chain, leave the status
 * alone and pass failures to the caller.
 */
#include "app/controller/operator/operator_report_controller.h"

#include <QPointer>

#include "app/core/controller/detached_task.h"
#include "app/core/user_message.h"
#include "app/data/repository/operator/operator_report_repository.h"
#include "helpers/chart_image_share.h"

namespace {

// A UserMessage gives its own text; other exceptions fall back to what(), read as UTF-8.
QString operatorFailureText(const std::exception& error) {
  if (const auto* message = dynamic_cast<const UserMessage*>(&error)) return message->message();
  return QString::fromUtf8(error.what());
}

}  // namespace

OperatorReportController::OperatorReportController(std::shared_ptr<OperatorReportRepository> repository)
    : repository(std::move(repository)) {}

void OperatorReportController::onInit() {
  BaseController::onInit();
  startDetached(start());
}

QCoro::Task<> OperatorReportController::start() {
  QPointer<OperatorReportController> self(this);
  co_await getContract();
  // The subscriptions below capture this, so they must not be made once the controller has gone.
  if (!self) co_return;
  // After the first choice, so that choice does not ask for its reports twice.
  selectedContract.subscribe(this, [this](const std::shared_ptr<ContractList>& contract) {
    reportList.clear();
    // The old report belongs to the previous contract. With no report chosen its id is 0, so a
    // loadData started by this change returns at once.
    selectedReport = nullptr;
    if (contract) startDetached(getReport(contract->contractsId));
  });
  selectedReport.subscribe(this, [this](const std::shared_ptr<ReportList>&) { startDetached(loadData(true)); });
}

// 0 stands for no choice; the loaders test for it before they ask the repository.
qint64 OperatorReportController::chosenContractId() const {
  return selectedContract() ? selectedContract()->contractsId : 0;
}

qint64 OperatorReportController::chosenReportId() const { return selectedReport() ? selectedReport()->reportId : 0; }

QCoro::Task<> OperatorReportController::getContract() {
  QPointer<OperatorReportController> self(this);
  const auto repo = repository;
  try {
    OperatorContractListModel contracts = co_await repo->getOperatorContractList();
    if (!self) co_return;
    if (contracts.contractList.isEmpty()) {
      status = reactive::Status<Report>::empty();
      co_return;
    }
    // The list is filled before the selection, which points at its first entry.
    contractList.assign(std::move(contracts.contractList));
    selectedContract = contractList.at(0);
    startDetached(getReport(contractList.at(0)->contractsId));
  } catch (const std::exception& error) {
    // Shown in the report area rather than leaving the first spinner turning.
    if (self) self->status = reactive::Status<Report>::error(operatorFailureText(error));
  }
}

// The answer counts only if its contract is still chosen: when contract 5 is asked for and 7 is
// picked during the wait, 5's list or error is ignored and 7's own request decides.
QCoro::Task<> OperatorReportController::getReport(qint64 contractId) {
  QPointer<OperatorReportController> self(this);
  const auto repo = repository;
  try {
    OperatorContractReportListModel reports = co_await repo->getOperatorContractReportList(contractId);
    // A list of a contract no longer chosen is dropped.
    if (!self || self->chosenContractId() != contractId) co_return;
    if (reports.reportList.isEmpty()) {
      status = reactive::Status<Report>::empty();
      co_return;
    }
    reportList.assign(std::move(reports.reportList));
    selectedReport = reportList.at(0);
  } catch (const std::exception& error) {
    if (self && self->chosenContractId() == contractId)
      self->status = reactive::Status<Report>::error(operatorFailureText(error));
  }
}

QCoro::Task<> OperatorReportController::loadData(bool useCache) {
  QPointer<OperatorReportController> self(this);
  // Both ids are taken before the wait, so the answer can be compared with the choice as it stands
  // afterwards.
  const qint64 contractId = chosenContractId();
  const qint64 reportId = chosenReportId();
  if (contractId == 0 || reportId == 0) co_return;
  status = reactive::Status<Report>::loading();
  const auto repo = repository;
  try {
    Report report = co_await repo->getOperatorReport(useCache, contractId, reportId);
    // A report of a choice no longer current is dropped (the box keeps it).
    if (!self || self->chosenContractId() != contractId || self->chosenReportId() != reportId) co_return;
    if (report->chartSampleData.isEmpty()) {
      status = reactive::Status<Report>::empty();
      co_return;
    }
    // Assigned before the next line, which moves report away.
    operatorReportModel = report;
    status = reactive::Status<Report>::success(std::move(report));
  } catch (const std::exception& error) {
    if (self && self->chosenContractId() == contractId && self->chosenReportId() == reportId)
      self->status = reactive::Status<Report>::error(operatorFailureText(error));
  }
}

// Having no choice throws to the awaiting caller instead of setting the status.
QCoro::Task<> OperatorReportController::loadMonthlyData(bool useCache, QString yearMonth) {
  QPointer<OperatorReportController> self(this);
  const qint64 contractId = chosenContractId();
  const qint64 reportId = chosenReportId();
  if (contractId == 0 || reportId == 0) throw UserMessage(QStringLiteral("No report is chosen."));
  const auto repo = repository;
  Report report = co_await repo->getOperatorReport(useCache, contractId, reportId, std::move(yearMonth));
  if (!self) co_return;
  // A month without chart samples becomes null, which also clears the month loaded before.
  monthReportModel = report->chartSampleData.isEmpty() ? nullptr : report;
}

QCoro::Task<> OperatorReportController::loadDateData(bool useCache, QString date) {
  QPointer<OperatorReportController> self(this);
  const qint64 contractId = chosenContractId();
  const qint64 reportId = chosenReportId();
  if (contractId == 0 || reportId == 0) throw UserMessage(QStringLiteral("No report is chosen."));
  const auto repo = repository;
  Day day = co_await repo->getOperatorDateReport(useCache, contractId, reportId, std::move(date));
  if (!self) co_return;
  // Here the table rows, not the chart samples, decide whether the day counts as empty.
  reportDrillDownModel = day->tableData.isEmpty() ? nullptr : day;
}

bool OperatorReportController::shareChartFile(const QByteArray& pngBytes) { return shareChartImage(pngBytes); }
