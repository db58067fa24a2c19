/*
 * Shows the devices of one type from an already loaded SpaceDevice and opens a DeviceInfoDialog
 * for the one tapped. The constructor does all the work: it filters by type, makes a card per
 * match and sets the content at once, with no request or placeholder.
 */
#include "app/ui/view/location/device_list_info_dialog.h"

#include <QVBoxLayout>

#include "app/ui/icons/device_type_icons.h"
#include "app/ui/view/location/device_info_dialog.h"
#include "app/ui/view/location/drill_down_card.h"
#include "app/ui/view/location/my_leading_widget.h"
#include "app/ui/view/location/my_sub_title_widget.h"
#include "app/ui/view/location/my_title_widget.h"

DeviceListInfoDialog::DeviceListInfoDialog(const SpaceDevice& spaceDevice, qint64 typeId, const QString& name,
                                           const QString& location, QWidget* anyWidgetOfWindow)
    : DrillDownDialog(name, location, anyWidgetOfWindow),
      spaceDevice(spaceDevice),
      typeId(typeId),
      name(name),
      placesText(location) {
  setObjectName(QStringLiteral("deviceListInfoDialog"));
  // Nothing to wait for: the devices of the type are at hand.
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 4, 0);
  // With no matching device the column holds just the stretch, and the dialog opens with an empty
  // area.
  for (const Device& device : spaceDevice.devices) {
    if (device.deviceTypeId != typeId) continue;
    auto* titles = new QWidget;
    auto* titleColumn = new QVBoxLayout(titles);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->addWidget(new MyTitleWidget(device.dpName));
    titleColumn->addWidget(new MySubTitleWidget(QStringLiteral("OPEN TICKET - %1").arg(device.openTicketCount)));
    bool isNumber = false;
    // For an id such as "12a" the conversion yields 0 and sets isNumber to false. The flag is what
    // tells that 0 from a real id.
    const qint64 dpId = device.dpId.toLongLong(&isNumber);
    auto* card = new DrillDownCard(
        new MyLeadingWidget(device.dpType, deviceTypeIcon(device.deviceTypeId)), titles, nullptr,
        [this, dpId, isNumber] {
          // A device whose id is not a whole number opens nothing.
          if (isNumber) (new DeviceInfoDialog(dpId, this->name, placesText, this))->open();
        },
        true);
    // Keeps the id as the text received, even when it is not a number.
    card->setProperty("dpId", device.dpId);
    layout->addWidget(card);
  }
  layout->addStretch();
  setContent(column);
}
