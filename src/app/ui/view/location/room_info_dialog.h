/*
 * Declares a dialog that requests a floor's rooms as soon as it is constructed and turns the
 * answer into cards.
 */
#pragma once

#include <memory>

#include "app/data/model/location/building.h"
#include "app/data/model/location/floor.h"
#include "app/data/model/location/tower.h"
#include "app/ui/view/location/drill_down_dialog.h"

class BuildingMapController;
class Room;

// The rooms of one floor, numbered by position.
class RoomInfoDialog : public DrillDownDialog {
  Q_OBJECT
 public:
  RoomInfoDialog(const Building& building, const Tower& tower, const Floor& floor, QWidget* anyWidgetOfWindow);

  // Copies, not references: the cards read these names when the answer arrives, and the caller's
  // objects may be gone by then.
  const Building building;
  const Tower tower;
  const Floor floor;

 private:
  QWidget* getRoomInfoCard(const Room& room, int number);

  std::shared_ptr<BuildingMapController> controller_;
};
