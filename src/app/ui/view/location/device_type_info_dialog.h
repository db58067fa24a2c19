#pragma once

#include <memory>

#include "app/ui/view/location/drill_down_dialog.h"

class BuildingMapController;

// The kinds of devices of a building, tower, floor or room, with their numbers.
// listKind 1: a building's devices; 2: a space's total; 0: a space's own.
class DeviceTypeInfoDialog : public DrillDownDialog {
  Q_OBJECT
 public:
  DeviceTypeInfoDialog(qint64 spaceId, const QString& name, const QString& location, qint64 listKind,
                       QWidget* anyWidgetOfWindow);

  const qint64 spaceId;
  const QString name;
  const QString placesText;
  const qint64 listKind;

 private:
  std::shared_ptr<BuildingMapController> controller_;
};
