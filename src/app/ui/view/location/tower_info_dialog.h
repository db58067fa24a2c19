/*
 * Declares a dialog that requests a building's towers on construction and shows them as cards.
 */
#pragma once

#include <memory>

#include "app/data/model/location/building.h"
#include "app/ui/view/location/drill_down_dialog.h"

class BuildingMapController;
class Tower;

// The towers of a building, numbered by position.
class TowerInfoDialog : public DrillDownDialog {
  Q_OBJECT
 public:
  TowerInfoDialog(const Building& building, QWidget* anyWidgetOfWindow);

  // A copy, since the handler of the floor tile reads it on a click, after the constructor has
  // returned.
  const Building building;

 private:
  QWidget* getTowerInfoCard(const Tower& tower, int number);

  std::shared_ptr<BuildingMapController> controller_;
};
