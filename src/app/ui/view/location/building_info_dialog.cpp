/*
 * Fetches one building's structure through the shared controller and shows it as a raised card of
 * counts, areas and contacts, from which further dialogs open. The constructor puts up a
 * shimmering placeholder, then starts the request; its callbacks either replace the placeholder
 * with the card or show the error message. The card's click handlers run later, from copies of the
 * reply and from the building kept in the dialog, so they need nothing from the finished request.
 * Each deeper dialog gets this one as its window widget.
 */
#include "app/ui/view/location/building_info_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/controller/location/building_map_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/location/building_structure.h"
#include "app/ui/icons/icon_glyph.h"
#include "app/ui/view/location/building_information_dialog.h"
#include "app/ui/view/location/device_type_info_dialog.h"
#include "app/ui/view/location/drill_down_card.h"
#include "app/ui/view/location/drill_down_request.h"
#include "app/ui/view/location/my_ending_widget.h"
#include "app/ui/view/location/my_leading_widget.h"
#include "app/ui/view/location/my_shimmering_card.h"
#include "app/ui/view/location/tower_info_dialog.h"
#include "reactive/container.h"

namespace {
constexpr char32_t kBuildingSolidIcon = 0xEA40;  // apartment
constexpr char32_t kInfoOutlineIcon = 0xE88F;
}  // namespace

BuildingInfoDialog::BuildingInfoDialog(const Building& building, QWidget* anyWidgetOfWindow)
    : DrillDownDialog(building.buildingName, building.cityName + QStringLiteral(", ") + building.countryName,
                      anyWidgetOfWindow),
      building(building),
      controller_(reactive::Container::instance().find<BuildingMapController>()) {
  setObjectName(QStringLiteral("buildingInfoDialog"));
  // Goes in before the request starts, so the dialog has something to show until one of the
  // callbacks runs.
  setPlaceholder(new MyShimmeringCard);
  startDetached(drillDownRequest<BuildingStructure>(
      this, controller_->getBuildingStructure(building.buildingId),
      [this](const BuildingStructure& structure) { setContent(getBuildingInfoCard(structure)); },
      [this](const QString& message) { showError(message); }));
}

// Builds from the inside out: the rows go into the inner frame, which then becomes the body of the
// outer titled card. The returned widget has no parent yet; the caller hands it to setContent.
QWidget* BuildingInfoDialog::getBuildingInfoCard(const BuildingStructure& s) {
  QVBoxLayout* rows = nullptr;
  QFrame* inner = DrillDownCard::raisedCard(&rows);
  // Name, city and country in one text, such as "North House, Oslo, Norway". The dialog's own
  // subtitle leaves the name out because the title already shows it.
  const QString location =
      building.buildingName + QStringLiteral(", ") + building.cityName + QStringLiteral(", ") + building.countryName;
  // The handler captures s by value, since a click comes after this method has returned and the
  // referenced reply may be gone.
  rows->addWidget(DrillDownCard::tileRow(
      DrillDownCard::countTile(s.buildingTotalDeviceCount, QStringLiteral("Total Devices"), true, [this, s, location] {
        // A count of 0 still gets its tile, but a click on it opens nothing.
        if (s.buildingTotalDeviceCount > 0)
          (new DeviceTypeInfoDialog(s.buildingId, s.buildingName, location, 1, this))->open();
      })));
  rows->addWidget(DrillDownCard::divider());
  rows->addWidget(DrillDownCard::tileRow(DrillDownCard::countTile(s.towerCount, QStringLiteral("Tower"), true,
                                                                  [this, s] {
                                                                    if (s.towerCount > 0)
                                                                      (new TowerInfoDialog(building, this))->open();
                                                                  }),
                                         DrillDownCard::areaTile(s.towerArea)));
  rows->addWidget(DrillDownCard::divider());
  // Floors and rooms get false and no handler, so these tiles open no further dialog.
  rows->addWidget(DrillDownCard::tileRow(DrillDownCard::countTile(s.floorCount, QStringLiteral("Floor"), false),
                                         DrillDownCard::areaTile(s.floorArea)));
  rows->addWidget(DrillDownCard::divider());
  rows->addWidget(DrillDownCard::tileRow(DrillDownCard::countTile(s.roomCount, QStringLiteral("Room"), false),
                                         DrillDownCard::areaTile(s.roomArea)));
  rows->addWidget(DrillDownCard::divider());
  rows->addWidget(new MyEndingWidget(QStringLiteral("Owner"), s.currentOwner));
  rows->addWidget(new MyEndingWidget(QStringLiteral("Manager"), s.currentPropertyManager));
  rows->addWidget(DrillDownCard::divider());

  auto* more = new QLabel(QStringLiteral("More Information"));
  QFont f = more->font();
  f.setPointSize(12);
  more->setFont(f);
  auto* moreRow = new QWidget;
  auto* moreLayout = new QHBoxLayout(moreRow);
  moreLayout->setContentsMargins(0, 0, 0, 0);
  moreLayout->addWidget(new IconGlyph(kInfoOutlineIcon, 22));
  moreLayout->addWidget(more, 1);
  auto* moreCard = new DrillDownCard(
      nullptr, moreRow, nullptr, [this] { (new BuildingInformationDialog(building, this))->open(); }, true);
  moreCard->setObjectName(QStringLiteral("moreInformation"));
  rows->addWidget(moreCard);

  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      new DrillDownCard(new MyLeadingWidget(QStringLiteral("Building"), kBuildingSolidIcon), nullptr, inner));
  // The stretch takes the spare height and keeps the card at the top.
  layout->addStretch();
  return column;
}
