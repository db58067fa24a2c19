/*
 * Loads the towers of one building and shows a card for each. The constructor sets a placeholder
 * and starts a detached request; its success callback builds the cards with getTowerInfoCard and
 * replaces the placeholder, its failure callback shows the message. From a card the user goes on
 * to the tower's devices or its floors, each in a further dialog opened by a tile.
 */
#include "app/ui/view/location/tower_info_dialog.h"

#include <QVBoxLayout>

#include "app/controller/location/building_map_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/location/tower_information.h"
#include "app/ui/view/location/device_type_info_dialog.h"
#include "app/ui/view/location/drill_down_card.h"
#include "app/ui/view/location/drill_down_places.h"
#include "app/ui/view/location/drill_down_request.h"
#include "app/ui/view/location/floor_info_dialog.h"
#include "app/ui/view/location/my_ending_widget.h"
#include "app/ui/view/location/my_leading_widget.h"
#include "app/ui/view/location/my_shimmering_card.h"
#include "app/ui/view/location/my_title_widget.h"
#include "reactive/container.h"

namespace {
constexpr char32_t kTowerIcon = 0xEA40;  // apartment
}

TowerInfoDialog::TowerInfoDialog(const Building& building, QWidget* anyWidgetOfWindow)
    : DrillDownDialog(building.buildingName, drillDownPlaces({building.cityName, building.countryName}),
                      anyWidgetOfWindow),
      building(building),
      controller_(reactive::Container::instance().find<BuildingMapController>()) {
  setObjectName(QStringLiteral("towerInfoDialog"));
  // The placeholder goes in before the request starts, so it cannot cover an answer.
  setPlaceholder(new MyShimmeringCard);
  startDetached(drillDownRequest<TowerInformation>(
      this, controller_->getTowerInformation(building.buildingId),
      [this](const TowerInformation& information) {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 4, 0);
        // The number on a card is its place in the answer, counted from 1, and not the tower's id.
        // With no towers the column holds nothing but the stretch.
        for (int i = 0; i < information.towers.size(); ++i)
          layout->addWidget(getTowerInfoCard(information.towers[i], i + 1));
        layout->addStretch();
        setContent(column);
      },
      [this](const QString& message) { showError(message); }));
}

// The card's rows run from device counts through floors and rooms to the people in charge, with a
// divider between the groups. The place line for the device dialogs starts at the building, since
// the tower's name is passed on its own.
QWidget* TowerInfoDialog::getTowerInfoCard(const Tower& t, int number) {
  const QString devicesAt = drillDownPlaces({building.buildingName, building.cityName, building.countryName});
  // Makes the click handler for one device tile. The outer call fixes the count and the kind, the
  // inner lambda runs on the click: openDevices(7, 2) opens the dialog with kind 2, openDevices(0,
  // 2) does nothing. The tower and the place line are copied in, because the click comes after
  // this method has returned.
  const auto openDevices = [this, t, devicesAt](qint64 count, qint64 kind) {
    return [this, t, devicesAt, count, kind] {
      if (count > 0) (new DeviceTypeInfoDialog(t.towerId, t.towerName, devicesAt, kind, this))->open();
    };
  };
  QVBoxLayout* rows = nullptr;
  QFrame* inner = DrillDownCard::raisedCard(&rows);
  // The total has a row to itself, without an area tile. It passes kind 2, while the tower's own
  // count below passes 0, the value the room cards use too; a new tile must choose its kind to
  // match its count.
  rows->addWidget(DrillDownCard::tileRow(DrillDownCard::countTile(
      t.towerTotalDeviceCount, QStringLiteral("Total Devices"), true, openDevices(t.towerTotalDeviceCount, 2))));
  rows->addWidget(DrillDownCard::divider());
  rows->addWidget(DrillDownCard::tileRow(
      DrillDownCard::countTile(t.towerDeviceCount, QStringLiteral("Device"), true, openDevices(t.towerDeviceCount, 0)),
      DrillDownCard::areaTile(t.towerArea)));
  rows->addWidget(DrillDownCard::divider());
  rows->addWidget(DrillDownCard::tileRow(DrillDownCard::countTile(t.floorCount, QStringLiteral("Floor"), true,
                                                                  [this, t] {
                                                                    // Floors need the building as well as the tower, so
                                                                    // this handler reads the dialog's stored copy. A
                                                                    // tower with no floors opens nothing.
                                                                    if (t.floorCount > 0)
                                                                      (new FloorInfoDialog(building, t, this))->open();
                                                                  }),
                                         DrillDownCard::areaTile(t.floorArea)));
  rows->addWidget(DrillDownCard::divider());
  // The room count gets no click handler; it is for reading only.
  rows->addWidget(DrillDownCard::tileRow(DrillDownCard::countTile(t.roomCount, QStringLiteral("Room"), false),
                                         DrillDownCard::areaTile(t.roomArea)));
  rows->addWidget(DrillDownCard::divider());
  // An empty owner or manager appears as "-", so both rows are present on each card.
  rows->addWidget(new MyEndingWidget(QStringLiteral("Owner"), t.towerCurrentOwner));
  rows->addWidget(new MyEndingWidget(QStringLiteral("Manager"), t.towerCurrentPropertyManager));
  return new DrillDownCard(new MyLeadingWidget(QStringLiteral("Tower %1").arg(number), kTowerIcon),
                           new MyTitleWidget(t.towerName), inner);
}
