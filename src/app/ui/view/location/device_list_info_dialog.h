#pragma once

#include "app/data/model/location/space_device.h"
#include "app/ui/view/location/drill_down_dialog.h"

// The devices of one kind, as the device type dialog loaded them.
class DeviceListInfoDialog : public DrillDownDialog {
  Q_OBJECT
 public:
  DeviceListInfoDialog(const SpaceDevice& spaceDevice, qint64 typeId, const QString& name, const QString& location,
                       QWidget* anyWidgetOfWindow);

  const SpaceDevice spaceDevice;
  const qint64 typeId;
  const QString name;
  const QString placesText;
};
