/*
 * Fills a dialog with one card for each floor of a tower. The constructor shows a shimmering
 * placeholder, then starts a detached request for the tower's floors. On success the reply becomes
 * a column of cards that replaces the placeholder as content; on failure the error text is shown
 * instead. Taps on a card's counts open further dialogs for that floor's devices or rooms, with
 * this dialog as their parent.
 */
#include "app/ui/view/location/floor_info_dialog.h"

#include <QVBoxLayout>

#include "app/controller/location/building_map_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/location/floor_information.h"
#include "app/ui/view/location/device_type_info_dialog.h"
#include "app/ui/view/location/drill_down_card.h"
#include "app/ui/view/location/drill_down_places.h"
#include "app/ui/view/location/drill_down_request.h"
#include "app/ui/view/location/my_ending_widget.h"
#include "app/ui/view/location/my_leading_widget.h"
#include "app/ui/view/location/my_shimmering_card.h"
#include "app/ui/view/location/my_title_widget.h"
#include "app/ui/view/location/room_info_dialog.h"
#include "reactive/container.h"

namespace {
constexpr char32_t kFloorIcon = 0xE9B0;  // grid_view
}

FloorInfoDialog::FloorInfoDialog(const Building& building, const Tower& tower, QWidget* anyWidgetOfWindow)
    : DrillDownDialog(tower.towerName,
                      drillDownPlaces({building.buildingName, building.cityName, building.countryName}),
                      anyWidgetOfWindow),
      building(building),
      tower(tower),
      controller_(reactive::Container::instance().find<BuildingMapController>()) {
  setObjectName(QStringLiteral("floorInfoDialog"));
  setPlaceholder(new MyShimmeringCard);
  // `this` turns into a QPointer here, and that guard is what allows both handlers to use the raw
  // `this` after the wait.
  startDetached(drillDownRequest<FloorInformation>(
      this, controller_->getFloorInformation(building.buildingId, tower.towerId),
      [this](const FloorInformation& information) {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 4, 0);
        // Floors are numbered by their place in the reply, so the first one, at i = 0, is "Floor
        // 1" whatever its own name is.
        for (int i = 0; i < information.floors.size(); ++i)
          layout->addWidget(getFloorInfoCard(information.floors[i], i + 1));
        // The stretch takes the spare height, so a few cards stay at the top instead of spreading
        // out.
        layout->addStretch();
        setContent(column);
      },
      [this](const QString& message) { showError(message); }));
}

QWidget* FloorInfoDialog::getFloorInfoCard(const Floor& f, int number) {
  // "Total Devices" is told where the building is; "Device" names the tower too.
  const QString totalAt = drillDownPlaces({building.buildingName, building.cityName, building.countryName});
  const QString ownAt =
      drillDownPlaces({tower.towerName, building.buildingName, building.cityName, building.countryName});
  // Makes the tap handler for a device count. The floor is captured by value because the reply it
  // comes from is gone by the time of a tap.
  const auto openDevices = [this, f](qint64 count, qint64 kind, const QString& location) {
    return [this, f, count, kind, location] {
      // A count of 0 leaves the tap without effect, so no empty dialog opens.
      if (count > 0) (new DeviceTypeInfoDialog(f.floorId, f.floorName, location, kind, this))->open();
    };
  };
  // raisedCard() sets this pointer to the card's layout, so it has to run before the first row is
  // added.
  QVBoxLayout* rows = nullptr;
  QFrame* inner = DrillDownCard::raisedCard(&rows);
  rows->addWidget(
      DrillDownCard::tileRow(DrillDownCard::countTile(f.floorTotalDeviceCount, QStringLiteral("Total Devices"), true,
                                                      openDevices(f.floorTotalDeviceCount, 2, totalAt))));
  rows->addWidget(DrillDownCard::tileRow(DrillDownCard::countTile(f.floorDeviceCount, QStringLiteral("Device"), true,
                                                                  openDevices(f.floorDeviceCount, 0, ownAt)),
                                         DrillDownCard::areaTile(f.floorArea)));
  rows->addWidget(DrillDownCard::divider());
  rows->addWidget(
      DrillDownCard::tileRow(DrillDownCard::countTile(f.roomCount, QStringLiteral("Room"), true,
                                                      [this, f] {
                                                        // Same rule as for devices: a floor with no rooms
                                                        // opens nothing.
                                                        if (f.roomCount > 0)
                                                          (new RoomInfoDialog(building, tower, f, this))->open();
                                                      }),
                             DrillDownCard::areaTile(f.roomArea)));
  rows->addWidget(DrillDownCard::divider());
  rows->addWidget(new MyEndingWidget(QStringLiteral("Owner"), f.floorCurrentOwner));
  rows->addWidget(new MyEndingWidget(QStringLiteral("Manager"), f.floorCurrentPropertyManager));
  return new DrillDownCard(new MyLeadingWidget(QStringLiteral("Floor %1").arg(number), kFloorIcon),
                           new MyTitleWidget(f.floorName), inner);
}
