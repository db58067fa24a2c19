/*
 * Obtains the map's controller, hands it to the view together with the page, and lets that view
 * fill the page without margins.
 */
#include "app/ui/pages/location/building_map_page.h"

#include <QVBoxLayout>

#include "app/controller/location/building_map_controller.h"
#include "app/ui/view/location/building_map_view.h"

BuildingMapPage::BuildingMapPage(QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  view_ = new BuildingMapView(this, useController<BuildingMapController>());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}
