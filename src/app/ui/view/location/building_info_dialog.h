#pragma once

#include <memory>

#include "app/data/model/location/building.h"
#include "app/ui/view/location/drill_down_dialog.h"

class BuildingMapController;
class BuildingStructure;

// The first drill-down level: one building's structure, leading to its device types, its towers
// and its free-form information.
class BuildingInfoDialog : public DrillDownDialog {
  Q_OBJECT
 public:
  BuildingInfoDialog(const Building& building, QWidget* anyWidgetOfWindow);

  const Building building;

 private:
  QWidget* getBuildingInfoCard(const BuildingStructure& structure);

  std::shared_ptr<BuildingMapController> controller_;
};
