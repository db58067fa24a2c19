/*
 * Requests the devices of a space and shows a card with a count for each device type. A shimmering
 * card fills the dialog until the request ends in either the cards or an error text. Tapping a
 * card opens a DeviceListInfoDialog on the data already loaded, so that step needs no request of
 * its own.
 */
#include "app/ui/view/location/device_type_info_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/controller/location/building_map_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/location/space_device.h"
#include "app/ui/icons/device_type_icons.h"
#include "app/ui/view/location/device_list_info_dialog.h"
#include "app/ui/view/location/drill_down_card.h"
#include "app/ui/view/location/drill_down_request.h"
#include "app/ui/view/location/my_leading_widget.h"
#include "app/ui/view/location/my_shimmering_card.h"
#include "app/ui/view/location/my_title_widget.h"
#include "reactive/container.h"

DeviceTypeInfoDialog::DeviceTypeInfoDialog(qint64 spaceId, const QString& name, const QString& location,
                                           qint64 listKind, QWidget* anyWidgetOfWindow)
    : DrillDownDialog(name, location, anyWidgetOfWindow),
      spaceId(spaceId),
      name(name),
      placesText(location),
      listKind(listKind),
      controller_(reactive::Container::instance().find<BuildingMapController>()) {
  setObjectName(QStringLiteral("deviceTypeInfoDialog"));
  setPlaceholder(new MyShimmeringCard);
  startDetached(drillDownRequest<SpaceDevice>(
      this, controller_->getSpaceDeviceList(spaceId, listKind),
      [this](const SpaceDevice& spaceDevice) {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 4, 0);
        // If there are no types, the loop adds nothing and the column holds just the stretch.
        for (const DeviceType& type : spaceDevice.getDeviceTypes()) {
          auto* count = new QLabel(QString::number(type.count));
          count->setObjectName(QStringLiteral("deviceTypeCount"));
          QFont bold = count->font();
          bold.setBold(true);
          count->setFont(bold);
          // The tap comes long after this callback has returned, so its lambda copies
          // `spaceDevice` and the type id instead of referring to them. `this->name` is written
          // out because the constructor's parameter hides the member of the same name.
          auto* card = new DrillDownCard(
              new MyLeadingWidget(std::nullopt, deviceTypeIcon(type.typeId)), new MyTitleWidget(type.dpType), nullptr,
              [this, spaceDevice, typeId = type.typeId] {
                (new DeviceListInfoDialog(spaceDevice, typeId, this->name, placesText, this))->open();
              },
              true, count);
          card->setProperty("typeId", type.typeId);
          layout->addWidget(card);
        }
        layout->addStretch();
        setContent(column);
      },
      [this](const QString& message) { showError(message); }));
}
