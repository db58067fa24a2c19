/*
 * Drives the dashboard's filters, reports and device lists. Choosing an entry runs that level's
 * handler, which resets the level below and requests its entries; filling a list selects its
 * prompt, so the cascade rests until the user chooses again. A new year or a submit sends the
 * report requests with the choices of that moment. Replies arrive in any order, so counters per
 * level, per report and for the device lists tell a current reply from an outdated one. Each
 * coroutine also checks that the controller still lives before it touches a member.
 */
#include "app/controller/dashboard/dashboard_controller.h"

#include <QDate>
#include <QPointer>
#include <utility>

#include "app/core/controller/detached_task.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/location/building_list_data.h"
#include "app/data/model/location/floor_information.h"
#include "app/data/model/location/propery_information.h"
#include "app/data/model/location/room_information.h"
#include "app/data/model/location/tower_information.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/data/shared/my_preferences.h"

namespace {

// A level list as the filter shows it: the prompt entry (id 0) first, then the server's entries.
template <class T>
QList<T> withDashboardPrompt(T prompt, const QList<T>& entries) {
  // Three server entries give a list of four with the prompt at index 0. An empty reply still
  // gives one entry, which is why the loaders can select at(0) without checking the size.
  QList<T> list;
  list.reserve(entries.size() + 1);
  list.append(std::move(prompt));
  list.append(entries);
  return list;
}

// Only the name is set in this and the next four prompts. The id stays at its default, which the
// handlers compare with 0 to tell a prompt from a real entry.
Building buildingPrompt() {
  Building b;
  b.buildingName = QStringLiteral("Select Building");
  return b;
}
Property propertyPrompt() {
  Property p;
  p.propertyName = QStringLiteral("Select Property");
  return p;
}
Tower towerPrompt() {
  Tower t;
  t.towerName = QStringLiteral("Select Tower");
  return t;
}
Floor floorPrompt() {
  Floor f;
  f.floorName = QStringLiteral("Select Floor");
  return f;
}
Room roomPrompt() {
  Room r;
  r.roomName = QStringLiteral("Select Room");
  return r;
}
// The id 0 is given explicitly here; the name must be Latin-1 text.
Purpose purposePrompt(const char* name) { return {0, QLatin1String(name)}; }

// The choices a report request is sent with, taken when it is sent.
struct DashboardReportQuery {
  // All fields share one type and are filled by position, so a changed order here must be repeated
  // in dashboardReportQueryOf; the compiler would not notice a swap.
  qint64 building, buildingPart, floor, generalDistribution, property, room, tower, year;
};

// A level left at its prompt goes into the query as id 0. The year is already resolved by
// requestYear, so the query never lacks one.
DashboardReportQuery dashboardReportQueryOf(const DashboardController& c) {
  return {c.selectedBuilding().buildingId, c.selectedBuildingPart().purposeId,
          c.selectedFloor().floorId,       c.selectedGeneralDistribution().purposeId,
          c.selectedProperty().propertyId, c.selectedRoom().roomId,
          c.selectedTower().towerId,       c.requestYear()};
}

}  // namespace

DashboardController::DashboardController(std::shared_ptr<BuildingMapRepository> repository)
    : repository(std::move(repository)) {}

void DashboardController::onInit() {
  BaseController::onInit();
  logoUrl = myPreferences->getString(QStringLiteral("logo_url"));
  // The handlers are subscribed before start() runs, because the first selections it makes must
  // already pass through them.
  selectedBuilding.subscribe(this, [this](const Building&) { onBuildingChanged(); });
  selectedProperty.subscribe(this, [this](const Property&) { onPropertyChanged(); });
  selectedTower.subscribe(this, [this](const Tower&) { onTowerChanged(); });
  selectedFloor.subscribe(this, [this](const Floor&) { onFloorChanged(); });
  selectedRoom.subscribe(this, [this](const Room&) { onRoomChanged(); });
  selectedBuildingPart.subscribe(this, [this](const Purpose&) { onBuildingPartChanged(); });
  selectedYear.subscribe(this, [this](const YearList& year) {
    // Choosing the year that was handled last sends nothing, which spares a repeat of all seven
    // reports. The id is recorded before the requests go out.
    if (year.id == handledYearId_) return;
    handledYearId_ = year.id;
    onYearChanged();
  });
  startDetached(start());
}

// After the buildings, the building parts and the years load side by side: one failing spares
// the other. A failed building list ends the start.
QCoro::Task<> DashboardController::start() {
  // The pattern of all loaders here: self turns null if the controller is destroyed during the
  // wait, and the local shared pointer keeps the repository alive for the request without going
  // through the controller.
  QPointer<DashboardController> self(this);
  const auto buildings = repository;
  try {
    const BuildingListData data = co_await buildings->getBuildingMapList(1);
    if (!self) co_return;
    // The list is filled first, since the selection is then taken from its first entry.
    buildingList.assign(withDashboardPrompt(buildingPrompt(), data.buildings));
    selectedBuilding = buildingList.at(0);
  } catch (const std::exception&) {
    co_return;
  }
  startDetached(getBuildingPartList());
  startDetached(getYears());
}

// The list loads below show no failure: the list keeps what it held.
QCoro::Task<> DashboardController::getBuildingPartList() {
  QPointer<DashboardController> self(this);
  const auto lists = repository;
  try {
    const BuildingPartList reply = co_await lists->getBuildingPartList();
    if (!self) co_return;
    buildingPartList.assign(withDashboardPrompt(purposePrompt("Select Building Part"), reply.buildingPart));
    selectedBuildingPart = buildingPartList.at(0);
  } catch (const std::exception&) {
  }
}

QCoro::Task<> DashboardController::getYears() {
  QPointer<DashboardController> self(this);
  const auto lists = repository;
  try {
    const PeriodFilterModel reply = co_await lists->getPeriodFilter();
    // Without years the list and the selection stay as they are, and last() is never called on an
    // empty list. Reports then fall back to the year that requestYear supplies.
    if (!self || reply.years.isEmpty()) co_return;
    yearList.assign(reply.years);
    selectedYear = yearList.items().last();
  } catch (const std::exception&) {
  }
}

QCoro::Task<> DashboardController::getGeneralDistributionList(qint64 buildingPartId) {
  QPointer<DashboardController> self(this);
  const auto lists = repository;
  // Noted before the wait and compared after it. If part 3 is asked for at count 4 and the user
  // then picks part 5, the count becomes 5, so the late reply for part 3 no longer matches and is
  // dropped.
  const quint64 sent = levelGeneration_[kBuildingPart];
  try {
    const BuildingPartList reply = co_await lists->getGeneralDistributionList(buildingPartId);
    if (!self || levelGeneration_[kBuildingPart] != sent) co_return;
    generalDistributionList.assign(
        withDashboardPrompt(purposePrompt("Select General Distribution"), reply.buildingPart));
    selectedGeneralDistribution = generalDistributionList.at(0);
  } catch (const std::exception&) {
  }
}

QCoro::Task<> DashboardController::getBuildingStructure(qint64 buildingId) {
  QPointer<DashboardController> self(this);
  const auto levels = repository;
  // Shares the building's counter with getProperties: a new building outdates both replies, yet
  // either request can fail without harming the other.
  const quint64 sent = levelGeneration_[kBuilding];
  try {
    BuildingStructure reply = co_await levels->getBuildingStructure(buildingId, 1);
    if (!self || levelGeneration_[kBuilding] != sent) co_return;
    buildingStructure = std::move(reply);
  } catch (const std::exception&) {
  }
}

QCoro::Task<> DashboardController::getProperties(qint64 buildingId) {
  QPointer<DashboardController> self(this);
  const auto levels = repository;
  const quint64 sent = levelGeneration_[kBuilding];
  try {
    const ProperyInformation reply = co_await levels->getProperyInformation(buildingId);
    // Without this check a slow reply for the previous building would put its properties under the
    // new one and reset the property choice.
    if (!self || levelGeneration_[kBuilding] != sent) co_return;
    propertyList.assign(withDashboardPrompt(propertyPrompt(), reply.properties));
    selectedProperty = propertyList.at(0);
  } catch (const std::exception&) {
  }
}

QCoro::Task<> DashboardController::getTowers(qint64 buildingId, qint64 propertyId) {
  QPointer<DashboardController> self(this);
  const auto levels = repository;
  // Checking the property's counter alone also covers a change of building, because that blanks
  // the chosen property and so runs the property handler, which raises this counter.
  const quint64 sent = levelGeneration_[kProperty];
  try {
    const TowerInformation reply = co_await levels->getTowerInformation(buildingId, propertyId);
    if (!self || levelGeneration_[kProperty] != sent) co_return;
    towerList.assign(withDashboardPrompt(towerPrompt(), reply.towers));
    selectedTower = towerList.at(0);
  } catch (const std::exception&) {
  }
}

QCoro::Task<> DashboardController::getFloors(qint64 buildingId, qint64 towerId, qint64 propertyId) {
  QPointer<DashboardController> self(this);
  const auto levels = repository;
  // Floors hang on the tower's counter; a change further up reaches it through the resets in the
  // handlers.
  const quint64 sent = levelGeneration_[kTower];
  try {
    const FloorInformation reply = co_await levels->getFloorInformation(buildingId, towerId, propertyId);
    if (!self || levelGeneration_[kTower] != sent) co_return;
    floorList.assign(withDashboardPrompt(floorPrompt(), reply.floors));
    selectedFloor = floorList.at(0);
  } catch (const std::exception&) {
  }
}

QCoro::Task<> DashboardController::getRooms(qint64 buildingId, qint64 towerId, qint64 floorId, qint64 propertyId) {
  QPointer<DashboardController> self(this);
  const auto levels = repository;
  // Rooms follow the floor's counter in the same way. A matching count means that the four ids
  // sent are still the chosen ones.
  const quint64 sent = levelGeneration_[kFloor];
  try {
    const RoomInformation reply = co_await levels->getRoomInformation(buildingId, towerId, floorId, propertyId);
    if (!self || levelGeneration_[kFloor] != sent) co_return;
    roomList.assign(withDashboardPrompt(roomPrompt(), reply.rooms));
    selectedRoom = roomList.at(0);
  } catch (const std::exception&) {
  }
}

// Each level handler resets the next level down, whose own handler resets the rest: the lower
// lists end empty, their selections blank and the device lists empty.
void DashboardController::onBuildingChanged() {
  // Raised before anything else: replies under way for the former building become outdated, and
  // the loaders started below note the new count.
  ++levelGeneration_[kBuilding];
  spaceLevel = SpaceType::building;
  buildingStructure = BuildingStructure{};
  propertyList.clear();
  selectedProperty = Property{};
  const qint64 buildingId = selectedBuilding().buildingId;
  levelChosen(kBuilding, buildingId);
  // The prompt has nothing below it to ask for, so the reset above is all that happens.
  if (buildingId == 0) return;
  startDetached(getBuildingStructure(buildingId));
  startDetached(getProperties(buildingId));
}

void DashboardController::onPropertyChanged() {
  ++levelGeneration_[kProperty];
  spaceLevel = SpaceType::property;
  towerList.clear();
  selectedTower = Tower{};
  const qint64 propertyId = selectedProperty().propertyId;
  levelChosen(kProperty, propertyId);
  // The building id is read from the current selection, as the property is only asked about
  // together with its building.
  if (propertyId != 0) startDetached(getTowers(selectedBuilding().buildingId, propertyId));
}

void DashboardController::onTowerChanged() {
  ++levelGeneration_[kTower];
  spaceLevel = SpaceType::tower;
  floorList.clear();
  // Blanking the floor passes the reset on to the rooms through the floor's own handler.
  selectedFloor = Floor{};
  const qint64 towerId = selectedTower().towerId;
  levelChosen(kTower, towerId);
  if (towerId != 0) startDetached(getFloors(selectedBuilding().buildingId, towerId, selectedProperty().propertyId));
}

void DashboardController::onFloorChanged() {
  ++levelGeneration_[kFloor];
  spaceLevel = SpaceType::floor;
  roomList.clear();
  selectedRoom = Room{};
  const qint64 floorId = selectedFloor().floorId;
  levelChosen(kFloor, floorId);
  // Floor id 0 is the prompt or a blank selection; the room list then stays empty.
  if (floorId != 0)
    startDetached(
        getRooms(selectedBuilding().buildingId, selectedTower().towerId, floorId, selectedProperty().propertyId));
}

void DashboardController::onRoomChanged() {
  ++levelGeneration_[kRoom];
  spaceLevel = SpaceType::room;
  // The room is the lowest level, so there is no list to reset or request, only the device lists
  // to check against the new id.
  levelChosen(kRoom, selectedRoom().roomId);
}

// Building part and general distribution form a cascade of their own, apart from the one from
// building to room; a change here leaves those levels untouched.
void DashboardController::onBuildingPartChanged() {
  ++levelGeneration_[kBuildingPart];
  generalDistributionList.clear();
  selectedGeneralDistribution = Purpose{};
  const qint64 buildingPartId = selectedBuildingPart().purposeId;
  if (buildingPartId != 0) startDetached(getGeneralDistributionList(buildingPartId));
}

void DashboardController::onYearChanged() {
  // Each of these calls checks for a chosen building itself. With none chosen no request leaves,
  // though the meter and the two distribution reports are still blanked.
  getAnnualEnergyReport();
  getMetersPeriodReport();
  getDistributionEnergyReport();
  getDistributionGeneralReport();
  getThreeYearReport1();
  getThreeYearReport2();
  getThreeYearReport3();
}

void DashboardController::onSubmit() {
  // Returning before the first call leaves the reports on show as they are, whereas the getters
  // for meters and distributions would blank theirs.
  if (selectedBuilding().buildingId == 0) return;
  getMetersPeriodReport();
  getAnnualEnergyReport();
  getThreeYearReport1();
  getThreeYearReport2();
  getThreeYearReport3();
  getDistributionEnergyReport();
  getDistributionGeneralReport();
}

qint64 DashboardController::requestYear() const {
  bool ok = false;
  // An id of "2023" gives 2023. A missing id never sets ok and a non-numeric one sets it to false,
  // so both end in the current year.
  const qint64 year = selectedYear().id ? selectedYear().id->toLongLong(&ok) : 0;
  return ok ? year : qint64(QDate::currentDate().year());
}

// Sends the loader's request and keeps an accepted reply, unless the loader has sent again
// meanwhile. A failure keeps what the result held and is shown nowhere.
template <class Model>
QCoro::Task<> DashboardController::loadReport(Report report, reactive::Value<std::optional<Model>>& result,
                                              std::function<QCoro::Task<Model>()> request,
                                              std::function<bool(const Model&)> accepted) {
  QPointer<DashboardController> self(this);
  // Each report has its own counter, so different reports never outdate each other. Two quick
  // submits raise one report's counter from 1 to 2, and only the reply sent with 2 is kept, even
  // if the other arrives later.
  const quint64 sent = ++reportGeneration_[report];
  try {
    Model reply = co_await request();
    // `result` is a member: touched only while the controller lives.
    if (!self || reportGeneration_[report] != sent || !accepted(reply)) co_return;
    // Reached only by an accepted reply; a refused one leaves the result as it was, just as a
    // failure does.
    result = std::move(reply);
  } catch (const std::exception&) {
  }
}

void DashboardController::getThreeYearReport(Report report,
                                             reactive::Value<std::optional<ThreeYearReportModel>>& result,
                                             const QString& purposeId) {
  // Leaves before anything is blanked or sent, so the earlier report stays in place while no
  // building is chosen.
  if (selectedBuilding().buildingId == 0) return;
  startDetached(loadReport<ThreeYearReportModel>(
      report, result,
      [q = dashboardReportQueryOf(*this), reports = repository, purposeId] {
        // The query and the repository are captured by value, so the request works on the choices
        // of the moment it was made and needs nothing from the controller.
        return reports->getThreeYearReport(q.building, q.buildingPart, q.floor, q.generalDistribution, q.property,
                                           purposeId, q.room, q.tower, q.year);
      },
      [](const ThreeYearReportModel& r) { return !r.chartSampleData.isEmpty() && r.status; }));
}

void DashboardController::getThreeYearReport1() {
  getThreeYearReport(kThreeYear1, threeYearReport1, QStringLiteral("1"));
}
void DashboardController::getThreeYearReport2() {
  getThreeYearReport(kThreeYear2, threeYearReport2, QStringLiteral("2"));
}
void DashboardController::getThreeYearReport3() {
  // Both purposes go out in one request as a single text, and one reply fills the result.
  getThreeYearReport(kThreeYear3, threeYearReport3, QStringLiteral("3,4"));
}

// The result is not blanked first: the previous report stays visible until a reply with chart data
// replaces it.
void DashboardController::getAnnualEnergyReport() {
  if (selectedBuilding().buildingId == 0) return;
  startDetached(loadReport<AnnualEnergyReportModel>(
      kAnnual, annualEnergyReport,
      [q = dashboardReportQueryOf(*this), reports = repository] {
        return reports->getAnnualEnergyReport(q.building, q.buildingPart, q.floor, q.generalDistribution, q.property,
                                              q.room, q.tower, q.year);
      },
      [](const AnnualEnergyReportModel& r) { return !r.chartSampleData.isEmpty(); }));
}

void DashboardController::getMetersPeriodReport() {
  // Blanked before the building check, so the old figures also go when no building is chosen.
  // After a failed or refused reply the report stays empty instead of showing figures for earlier
  // choices.
  metersPeriodReport = std::nullopt;
  if (selectedBuilding().buildingId == 0) return;
  startDetached(loadReport<MeterUsageData>(
      kMeters, metersPeriodReport,
      [q = dashboardReportQueryOf(*this), reports = repository] {
        return reports->getMetersPeriodReport(q.building, q.buildingPart, q.floor, q.generalDistribution, q.property,
                                              q.room, q.tower, q.year);
      },
      [](const MeterUsageData& r) { return r.status; }));
}

void DashboardController::getDistributionEnergyReport() {
  distributionEnergyReport = std::nullopt;
  if (selectedBuilding().buildingId == 0) return;
  startDetached(loadReport<DistributionEnergyReportModel>(
      kDistributionEnergy, distributionEnergyReport,
      [q = dashboardReportQueryOf(*this), reports = repository] {
        return reports->getDistributionEnergyReport(q.building, q.buildingPart, q.floor, q.generalDistribution,
                                                    q.property, q.room, q.tower, q.year);
      },
      [](const DistributionEnergyReportModel& r) { return r.chartData.first()->status; }));
}

// Uses the same model as the energy distribution, but its own result and counter, so the two can
// load side by side.
void DashboardController::getDistributionGeneralReport() {
  distributionGeneralReport = std::nullopt;
  if (selectedBuilding().buildingId == 0) return;
  startDetached(loadReport<DistributionEnergyReportModel>(
      kDistributionGeneral, distributionGeneralReport,
      [q = dashboardReportQueryOf(*this), reports = repository] {
        return reports->getDistributionGeneralReport(q.building, q.buildingPart, q.floor, q.generalDistribution,
                                                     q.property, q.room, q.tower, q.year);
      },
      [](const DistributionEnergyReportModel& r) { return r.chartData.first()->status; }));
}

void DashboardController::onDetail() {
  const qint64 part = selectedBuildingPart().purposeId;
  const qint64 distribution = selectedGeneralDistribution().purposeId;
  const auto devices = repository;
  std::function<QCoro::Task<SpaceDevice>()> request;
  // The deepest chosen level decides. With room 12 on floor 4 the request is for 12 and the floor
  // is not looked at; with the room at its prompt, id 0 fails the test and floor 4 is used.
  if (const qint64 room = selectedRoom().roomId)
    request = [=] { return devices->getSpaceDeviceList(room, 0, part, distribution, 1); };
  else if (const qint64 floor = selectedFloor().floorId)
    request = [=] { return devices->getSpaceDeviceList(floor, 0, part, distribution, 1); };
  else if (const qint64 tower = selectedTower().towerId)
    request = [=] { return devices->getSpaceDeviceList(tower, 0, part, distribution, 1); };
  else if (const qint64 property = selectedProperty().propertyId)
    request = [=] { return devices->getPropertyDeviceList(property, part, distribution); };
  else if (const qint64 building = selectedBuilding().buildingId)
    request = [=] { return devices->getComplexDeviceList(building, part, distribution); };
  else return;
  // Must come before getDevices, which notes the counter as soon as it is called. In the reverse
  // order this call would outdate the very request it makes way for.
  clearDevices();
  startDetached(getDevices(std::move(request)));
}

// A failed device list leaves the lists empty; the dialog then shows no meters.
QCoro::Task<> DashboardController::getDevices(std::function<QCoro::Task<SpaceDevice>()> request) {
  QPointer<DashboardController> self(this);
  const quint64 sent = detailGeneration_;
  try {
    const SpaceDevice reply = co_await request();
    // A later press of Details or a change of level has raised the counter meanwhile, and this
    // reply must not be added to the newer lists.
    if (!self || detailGeneration_ != sent) co_return;
    addDevices(reply);
  } catch (const std::exception&) {
  }
}

// The device lists belong to the chosen levels: another id at a level empties them, and an
// answer still on its way for them is dropped. A prompt entry that a list load puts in place
// of a blank one chooses nothing new, so Details pressed meanwhile still fill in.
void DashboardController::levelChosen(Level level, qint64 id) {
  // The exchange stores the new id and returns the former one in a single step. Going from 5 to 7
  // or from 5 to 0 clears the devices; 0 to 0 does not.
  if (std::exchange(chosenLevelId_[level], id) != id) clearDevices();
}

void DashboardController::clearDevices() {
  // Raised even when both lists are empty, because a request may still be on its way and its reply
  // has to be dropped.
  ++detailGeneration_;
  if (!deviceList.isEmpty()) deviceList.clear();
  if (!groupedDevices.isEmpty()) groupedDevices.clear();
}

void DashboardController::addDevices(const SpaceDevice& spaceDevice) {
  // Entries are appended, not replaced, so a caller that wants a fresh list clears it first, as
  // onDetail does. A reply without devices adds nothing to the groups.
  deviceList.update([&](QList<Device>& list) { list.append(spaceDevice.devices); });
  if (!spaceDevice.devices.isEmpty()) groupedDevices.append(SpaceDevice::groupDevicesByType(spaceDevice.devices));
}

std::optional<QColor> DashboardController::getColor(std::optional<SpaceType>) const { return std::nullopt; }
