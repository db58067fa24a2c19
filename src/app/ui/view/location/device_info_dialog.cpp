/*
 * Requests one device by its id and turns the answer into a single card of count tiles and
 * labelled rows. The constructor puts a shimmering card in the content area and starts the
 * request. On success the card built by getSpaceDeviceCard() goes to setContent(), on failure the
 * message goes to showError(), and either one takes the shimmer's place.
 */
#include "app/ui/view/location/device_info_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/controller/location/building_map_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/location/device.h"
#include "app/ui/icons/device_type_icons.h"
#include "app/ui/icons/icon_glyph.h"
#include "app/ui/view/location/drill_down_card.h"
#include "app/ui/view/location/drill_down_request.h"
#include "app/ui/view/location/my_ending_widget.h"
#include "app/ui/view/location/my_highlight_info_widget.h"
#include "app/ui/view/location/my_leading_widget.h"
#include "app/ui/view/location/my_shimmering_card.h"
#include "app/ui/view/location/my_sub_title_widget.h"
#include "app/ui/view/location/my_title_widget.h"
#include "reactive/container.h"

namespace {

constexpr char32_t kServerIcon = 0xE875;  // dns

// Gives both widgets the same stretch, so the two tiles of a pair share the width evenly and
// successive pairs line up under each other.
QWidget* deviceTilePair(QWidget* left, QWidget* right) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(left, 1);
  layout->addWidget(right, 1);
  return row;
}

}  // namespace

DeviceInfoDialog::DeviceInfoDialog(qint64 dpId, const QString& name, const QString& location,
                                   QWidget* anyWidgetOfWindow)
    : DrillDownDialog(name, location, anyWidgetOfWindow),
      dpId(dpId),
      controller_(reactive::Container::instance().find<BuildingMapController>()) {
  setObjectName(QStringLiteral("deviceInfoDialog"));
  setPlaceholder(new MyShimmeringCard);
  // Both callbacks capture a bare `this`, so they may run only while the dialog exists. It deletes
  // itself on close, which can happen before the answer arrives.
  startDetached(drillDownRequest<Device>(
      this, controller_->getSpaceDevice(dpId),
      [this](const Device& device) {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 4, 0);
        layout->addWidget(getSpaceDeviceCard(device));
        // The scroll area resizes the column to fill its viewport; the stretch takes the extra
        // height, which would otherwise go to the card.
        layout->addStretch();
        setContent(column);
      },
      [this](const QString& message) { showError(message); }));
}

// Returns a card without a parent, so the caller must put it in a layout. The name and server line
// become the card's title, and the raised card with the tiles and rows becomes its subtitle.
QWidget* DeviceInfoDialog::getSpaceDeviceCard(const Device& d) {
  auto* titles = new QWidget;
  auto* titleColumn = new QVBoxLayout(titles);
  titleColumn->setContentsMargins(0, 0, 0, 0);
  titleColumn->addWidget(new MyTitleWidget(d.dpName));
  auto* server = new QHBoxLayout;
  server->setContentsMargins(12, 0, 0, 0);
  server->addWidget(new IconGlyph(kServerIcon, 10));
  server->addWidget(new MySubTitleWidget(d.serverName), 1);
  titleColumn->addLayout(server);

  // raisedCard() sets `rows` to the layout inside `inner`, so what is added to `rows` below
  // appears within the raised card.
  QVBoxLayout* rows = nullptr;
  QFrame* inner = DrillDownCard::raisedCard(&rows);
  rows->addWidget(
      deviceTilePair(new MyHighlightInfoWidget(QString::number(d.totalTicketCount), QStringLiteral("Total Ticket")),
                     new MyHighlightInfoWidget(QString::number(d.openTicketCount), QStringLiteral("Open Ticket"))));
  rows->addWidget(DrillDownCard::divider());
  // The device record carries no closed count; the tile keeps its fixed "0".
  rows->addWidget(deviceTilePair(
      new MyHighlightInfoWidget(QStringLiteral("0"), QStringLiteral("Closed Ticket")),
      new MyHighlightInfoWidget(QString::number(d.assignedTicketCount), QStringLiteral("Assigned Ticket"))));
  rows->addWidget(DrillDownCard::divider());
  // The order of the entries is the order on screen. An empty value is not skipped here: its
  // MyEndingWidget is still created.
  const std::pair<const char*, QString> what[] = {{"Interface", d.interfaceName},
                                                  {"VLT Name", d.vltName},
                                                  {"Sensor Type", d.dpSensorType},
                                                  {"VLT Value Type", d.vltValueType},
                                                  {"Value Type Category", d.valueTypeCategory},
                                                  {"Tags", d.tags}};
  for (const auto& [title, value] : what) rows->addWidget(new MyEndingWidget(QString::fromLatin1(title), value));
  rows->addWidget(DrillDownCard::divider());
  const std::pair<const char*, QString> now[] = {{"Current Value", d.valueText},
                                                 {"Current Status", d.currentStatus},
                                                 {"Location", d.dpLoc},
                                                 {"Status", d.status},
                                                 {"Last Update", d.updateTime}};
  for (const auto& [title, value] : now) rows->addWidget(new MyEndingWidget(QString::fromLatin1(title), value));
  // No tap callback is passed, so this card keeps the normal cursor and does nothing when clicked.
  return new DrillDownCard(new MyLeadingWidget(d.dpType, deviceTypeIcon(d.deviceTypeId)), titles, inner);
}
