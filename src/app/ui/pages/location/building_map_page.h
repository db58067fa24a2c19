#pragma once

#include "reactive/page.h"

class BuildingMapView;

// The building map. It owns BuildingMapController, which goes with it.
class BuildingMapPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "BuildingMapPage";

  explicit BuildingMapPage(QWidget* parent = nullptr);

  BuildingMapView* view() const { return view_; }

 private:
  BuildingMapView* view_;
};
