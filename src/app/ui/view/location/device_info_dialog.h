#pragma once

#include <memory>

#include "app/ui/view/location/drill_down_dialog.h"

class BuildingMapController;
class Device;

// One device: its ticket counts, what it measures and its current value and status.
class DeviceInfoDialog : public DrillDownDialog {
  Q_OBJECT
 public:
  DeviceInfoDialog(qint64 dpId, const QString& name, const QString& location, QWidget* anyWidgetOfWindow);

  const qint64 dpId;

 private:
  QWidget* getSpaceDeviceCard(const Device& device);

  std::shared_ptr<BuildingMapController> controller_;
};
