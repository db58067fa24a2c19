/*
 * Declares the dialog that lists a tower's floors as cards and leads on to their devices and
 * rooms.
 */
#pragma once

#include <memory>

#include "app/data/model/location/building.h"
#include "app/data/model/location/tower.h"
#include "app/ui/view/location/drill_down_dialog.h"

class BuildingMapController;
class Floor;

// The floors of one tower, numbered by position.
class FloorInfoDialog : public DrillDownDialog {
  Q_OBJECT
 public:
  FloorInfoDialog(const Building& building, const Tower& tower, QWidget* anyWidgetOfWindow);

  // Own copies, since the tap handlers read them long after the constructor's arguments may be
  // gone.
  const Building building;
  const Tower tower;

 private:
  QWidget* getFloorInfoCard(const Floor& floor, int number);

  std::shared_ptr<BuildingMapController> controller_;
};
