/*
 * Loads the rooms of one floor and shows a card for each. The constructor puts up a placeholder
 * and starts a detached request; on success the callback builds the cards with getRoomInfoCard and
 * sets them as the content, on failure it shows the message. The stored building, tower and floor
 * supply the names of the place line, and a card's device tile leads on to the dialog of that
 * room's devices.
 */
#include "app/ui/view/location/room_info_dialog.h"

#include <QVBoxLayout>

#include "app/controller/location/building_map_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/location/room_information.h"
#include "app/ui/view/location/device_type_info_dialog.h"
#include "app/ui/view/location/drill_down_card.h"
#include "app/ui/view/location/drill_down_places.h"
#include "app/ui/view/location/drill_down_request.h"
#include "app/ui/view/location/my_ending_widget.h"
#include "app/ui/view/location/my_leading_widget.h"
#include "app/ui/view/location/my_shimmering_card.h"
#include "app/ui/view/location/my_title_widget.h"
#include "reactive/container.h"

namespace {
constexpr char32_t kRoomIcon = 0xEB4F;  // meeting_room
}

// The base class gets the floor's name, followed by the places around it from the nearest to the
// widest.
RoomInfoDialog::RoomInfoDialog(const Building& building, const Tower& tower, const Floor& floor,
                               QWidget* anyWidgetOfWindow)
    : DrillDownDialog(
          floor.floorName,
          drillDownPlaces({tower.towerName, building.buildingName, building.cityName, building.countryName}),
          anyWidgetOfWindow),
      building(building),
      tower(tower),
      floor(floor),
      controller_(reactive::Container::instance().find<BuildingMapController>()) {
  setObjectName(QStringLiteral("roomInfoDialog"));
  // Set before the request starts, so the later content or error follows the placeholder and not
  // the other way round.
  setPlaceholder(new MyShimmeringCard);
  startDetached(drillDownRequest<RoomInformation>(
      this, controller_->getRoomInformation(building.buildingId, tower.towerId, floor.floorId),
      [this](const RoomInformation& information) {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 4, 0);
        // Cards are numbered by position, so index 0 becomes "Room 1". An empty list leaves just
        // the stretch in the column.
        for (int i = 0; i < information.rooms.size(); ++i)
          layout->addWidget(getRoomInfoCard(information.rooms[i], i + 1));
        layout->addStretch();
        setContent(column);
      },
      [this](const QString& message) { showError(message); }));
}

// The place line starts at the floor, one step nearer than the dialog's own, because the device
// dialog is about a room on that floor. The room's name is passed separately.
QWidget* RoomInfoDialog::getRoomInfoCard(const Room& r, int number) {
  const QString location = drillDownPlaces(
      {floor.floorName, tower.towerName, building.buildingName, building.cityName, building.countryName});
  QVBoxLayout* rows = nullptr;
  QFrame* inner = DrillDownCard::raisedCard(&rows);
  rows->addWidget(DrillDownCard::tileRow(
      DrillDownCard::countTile(r.roomDeviceCount, QStringLiteral("Device"), true,
                               [this, r, location] {
                                 // The handler keeps its own copy of the room, as the parameter
                                 // only refers to an entry of the answer and the click comes
                                 // later. With a count of 0 the click does nothing.
                                 if (r.roomDeviceCount > 0)
                                   (new DeviceTypeInfoDialog(r.roomId, r.roomName, location, 0, this))->open();
                               }),
      DrillDownCard::areaTile(r.roomArea)));
  rows->addWidget(DrillDownCard::divider());
  rows->addWidget(new MyEndingWidget(QStringLiteral("Owner"), r.roomCurrentOwner));
  rows->addWidget(new MyEndingWidget(QStringLiteral("Manager"), r.roomCurrentPropertyManager));
  return new DrillDownCard(new MyLeadingWidget(QStringLiteral("Room %1").arg(number), kRoomIcon),
                           new MyTitleWidget(r.roomName), inner);
}
