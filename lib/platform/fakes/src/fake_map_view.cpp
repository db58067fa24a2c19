/*
 * Records what a map's owner does instead of drawing: settings land in plain fields, and commands
 * sent through the controller become text lines in the view's log. A test calls reportCreated() to
 * hand out the controller, then reads the log or taps an info window by marker id.
 */
#include "platform/fake_map_view.h"

#include "platform/map_controller.h"

namespace platform {

namespace {

class FakeMapViewController : public MapController {
 public:
  explicit FakeMapViewController(FakeMapView* view) : MapController(view), view_(view) {}

  void animateCamera(const CameraPosition& p) override {
    // Doubles are written with six significant digits, so latitude 52.520008 is logged as 52.52.
    view_->log.append(QStringLiteral("camera %1,%2 zoom %3 bearing %4 tilt %5")
                          .arg(p.target.latitude)
                          .arg(p.target.longitude)
                          .arg(p.zoom)
                          .arg(p.bearing)
                          .arg(p.tilt));
  }
  void animateCameraToBounds(const LatLngBounds& b, double padding) override {
    view_->log.append(QStringLiteral("bounds %1,%2 %3,%4 padding %5")
                          .arg(b.southwest.latitude)
                          .arg(b.southwest.longitude)
                          .arg(b.northeast.latitude)
                          .arg(b.northeast.longitude)
                          .arg(padding));
  }
  bool showMarkerInfoWindow(const QString& markerId) override {
    const bool known = view_->marker(markerId) != nullptr;
    view_->log.append(QStringLiteral("info ") + markerId + (known ? QString() : QStringLiteral(" unknown")));
    return known;
  }

 private:
  FakeMapView* view_;
};

}  // namespace

FakeMapView::FakeMapView(QWidget* parent) : MapView(parent) {}

void FakeMapView::setInitialCamera(const CameraPosition& position) { initialCamera = position; }
void FakeMapView::setMapType(MapType type) { mapType = type; }
void FakeMapView::setMarkers(const QList<Marker>& list) { markers = list; }

void FakeMapView::reportCreated() {
  // Made once and parented to this view: repeated calls emit the same controller, and Qt deletes
  // it with the view.
  if (!controller_) controller_ = new FakeMapViewController(this);
  emit created(controller_);
}

const Marker* FakeMapView::marker(const QString& markerId) const {
  // Searching from the end lets the last marker with a duplicated id win.
  for (auto it = markers.crbegin(); it != markers.crend(); ++it)
    if (it->markerId == markerId) return &*it;
  return nullptr;
}

bool FakeMapView::tapInfoWindow(const QString& markerId) const {
  const Marker* m = marker(markerId);
  if (!m) return false;
  // The handler may replace the markers: keep its own copy while it runs.
  const auto onTap = m->infoWindow.onTap;
  // A marker without a handler still counts as tapped.
  if (onTap) onTap();
  return true;
}

}  // namespace platform
