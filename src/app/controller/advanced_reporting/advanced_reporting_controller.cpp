/*
 * Walks a chain of dependent choices, from value type through company, building, tower, floor and
 * office to a data point, then loads the report for it. A reply fills one level's list and selects
 * its first entry; the subscription on that selection sets filterType for the next level and sends
 * the next request, so one start can run down the whole chain. Choosing a data point ends the
 * chain with loadData(). Requests run detached, so a reply is used only if the controller still
 * exists and the ids it was asked with are still current. Current failures and empty replies end
 * up in status.
 */
#include "app/controller/advanced_reporting/advanced_reporting_controller.h"

#include <QPointer>

#include "app/core/controller/detached_task.h"
#include "app/core/user_message.h"
#include "app/data/model/advanced_reporting/water_leakage_options_model.h"
#include "app/data/repository/advanced_reporting/advanced_report_repository.h"
#include "helpers/chart_image_share.h"

namespace {

using Status = reactive::Status<AdvancedReportingController::Report>;

// A level without a choice still fills its place in the request: with only value type 7 chosen,
// optionIds() gives 7, 0, 0, 0, 0, 0.
template <class T>
QString leakageIdOf(const std::shared_ptr<T>& selection) {
  return selection ? selection->id : QStringLiteral("0");
}

QString leakageFailureText(const std::exception& error) {
  if (const auto* message = dynamic_cast<const UserMessage*>(&error)) return message->message();
  return QString::fromUtf8(error.what());
}

// Fills a level from its reply list and chooses the first entry; false when the list is empty.
template <class T>
bool leakageFill(const QList<std::shared_ptr<T>>& entries, reactive::List<std::shared_ptr<T>>& list,
                 reactive::Value<std::shared_ptr<T>>& selected) {
  if (entries.isEmpty()) return false;
  list.assign(entries);
  selected = entries.first();
  return true;
}

}  // namespace

AdvancedReportingController::AdvancedReportingController(std::shared_ptr<AdvancedReportRepository> repository)
    : repository(std::move(repository)) {}

void AdvancedReportingController::onInit() {
  BaseController::onInit();
  // Subscribed before start() runs, because the first reply selects a value type and that
  // selection must trigger the second request.
  selectedVltValueType.subscribe(this, [this](const auto& entry) {
    if (entry) chosen(0, companyDropdown ? QStringLiteral("company") : QStringLiteral("buildings"));
  });
  startDetached(start());
}

QCoro::Task<> AdvancedReportingController::start() {
  QPointer<AdvancedReportingController> self(this);
  const bool filled = co_await requestOptions();
  // A failed first request ends the start: the lower levels are never watched.
  if (!self || !filled) co_return;
  selectedCompany.subscribe(this, [this](const auto& entry) {
    if (entry) chosen(1, QStringLiteral("buildings"));
  });
  selectedBuilding.subscribe(this, [this](const auto& entry) {
    if (entry) chosen(2, QStringLiteral("towers"));
  });
  selectedBuildingTower.subscribe(this, [this](const auto& entry) {
    if (entry) chosen(3, QStringLiteral("floors"));
  });
  selectedBuildingFloor.subscribe(this, [this](const auto& entry) {
    if (entry) chosen(4, QStringLiteral("offices"));
  });
  selectedBuildingOffice.subscribe(this, [this](const auto& entry) {
    if (entry) chosen(5, QStringLiteral("datapoints"));
  });
  selectedDevice.subscribe(this, [this](const auto& entry) {
    if (!entry) return;
    // With filterType cleared, an option reply still under way for a level no longer matches and
    // is dropped.
    filterType.clear();
    startDetached(loadData());
  });
}

// The chosen level keeps its list and the ones below are emptied: level 2 clears from 3, so
// towers, floors, offices and data points go. filterType is set first because requestOptions()
// reads it on entry.
void AdvancedReportingController::chosen(int level, const QString& nextFilterType) {
  filterType = nextFilterType;
  clearLists(level + 1);
  startDetached(initOptions());
}

// Level numbers run from 0 for value types to 6 for data points, and must match those used in
// chosen() and applyOptions().
void AdvancedReportingController::clearLists(int from) {
  if (from <= 0) vltValueTypeList.clear();
  if (from <= 1) companyList.clear();
  if (from <= 2) buildingList.clear();
  if (from <= 3) buildingTowerList.clear();
  if (from <= 4) buildingFloorList.clear();
  if (from <= 5) buildingOfficeList.clear();
  if (from <= 6) deviceList.clear();
}

AdvancedReportService::OptionIds AdvancedReportingController::optionIds() const {
  return {leakageIdOf(selectedVltValueType()),  leakageIdOf(selectedCompany()),
          leakageIdOf(selectedBuilding()),      leakageIdOf(selectedBuildingTower()),
          leakageIdOf(selectedBuildingFloor()), leakageIdOf(selectedBuildingOffice())};
}

AdvancedReportService::ReportIds AdvancedReportingController::reportIds() const {
  const auto ids = optionIds();
  return {ids[0], ids[1], ids[2], ids[3], ids[4], ids[5], leakageIdOf(selectedDevice())};
}

QCoro::Task<> AdvancedReportingController::initOptions() { co_await requestOptions(); }

// True only when a reply filled its level, which start() relies on. A dropped reply or a late
// error gives false and leaves status alone.
QCoro::Task<bool> AdvancedReportingController::requestOptions() {
  QPointer<AdvancedReportingController> self(this);
  const QString askedType = filterType;
  const auto askedIds = optionIds();
  // The local copy keeps the repository alive while the request is pending, even if the controller
  // is destroyed.
  const auto repo = repository;
  try {
    const WaterLeakageOptionsModel reply = co_await repo->getOperatorContractReportList(askedType, askedIds);
    // A reply for a level or choices no longer current is dropped.
    if (!self || self->filterType != askedType || self->optionIds() != askedIds) co_return false;
    if (applyOptions(reply)) co_return true;
    status = Status::empty();
  } catch (const std::exception& error) {
    if (self && self->filterType == askedType && self->optionIds() == askedIds)
      self->status = Status::error(leakageFailureText(error));
  }
  co_return false;
}

bool AdvancedReportingController::applyOptions(const WaterLeakageOptionsModel& reply) {
  // Stored before the fill, since the value type's subscription reads it to choose between company
  // and buildings.
  companyDropdown = reply.companyDropdown;
  const QString level = filterType;
  // Emptied before filling, as the reply's level and all below it start anew.
  const auto fill = [this](int from, const auto& entries, auto& list, auto& selected) {
    // Checked ahead of clearLists() so that an empty reply leaves the current lists in place.
    if (entries.isEmpty()) return false;
    clearLists(from);
    return leakageFill(entries, list, selected);
  };
  if (level == u"init") return fill(0, reply.vltValueTypeList, vltValueTypeList, selectedVltValueType);
  if (level == u"company") return reply.companyDropdown && fill(1, reply.companyList, companyList, selectedCompany);
  if (level == u"buildings") return fill(2, reply.buildingList, buildingList, selectedBuilding);
  if (level == u"towers") return fill(3, reply.buildingTowerList, buildingTowerList, selectedBuildingTower);
  if (level == u"floors") return fill(4, reply.buildingFloorList, buildingFloorList, selectedBuildingFloor);
  if (level == u"offices") return fill(5, reply.buildingOfficeList, buildingOfficeList, selectedBuildingOffice);
  if (level == u"datapoints") return fill(6, reply.deviceList, deviceList, selectedDevice);
  return false;
}

QCoro::Task<> AdvancedReportingController::loadData() {
  QPointer<AdvancedReportingController> self(this);
  status = Status::loading();
  const auto askedIds = reportIds();
  const auto repo = repository;
  try {
    auto reply = std::make_shared<WaterLeakageAverageComparisionReportModel>(
        co_await repo->getWaterLeakageAverageComparisionReport(askedIds));
    // The report of a data point no longer chosen is dropped.
    if (!self || self->reportIds() != askedIds) co_return;
    if (reply->chartSampleData.isEmpty()) {
      status = Status::empty();
      co_return;
    }
    // Copied before the move below empties reply, and set ahead of status so the report is there
    // when success is announced.
    waterLeakageReport = reply;
    status = Status::success(std::move(reply));
  } catch (const std::exception& error) {
    if (self && self->reportIds() == askedIds) self->status = Status::error(leakageFailureText(error));
  }
}

bool AdvancedReportingController::shareChartFile(const QByteArray& pngBytes) { return shareChartImage(pngBytes); }
