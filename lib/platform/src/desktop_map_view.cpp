/*
 * Draws a world map from a bundled outline asset, with markers, one info window and zoom buttons.
 * Places are held as Mercator fractions of the world (0..1, y growing southwards) beside a zoom.
 * Painting, projecting and hit testing all start from current(), which eases between from_ and to_
 * while an animation runs. The controller, dragging and zooming change the camera through
 * moveTo(), and changes reach the screen through update(). The first show creates the controller
 * and announces it one event loop turn later.
 */
#include "platform/desktop_map_view.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/map_controller.h"

namespace platform {

namespace {

constexpr double kTile = 256;  // world pixels at zoom 0
// The latitude where mercatorY reaches 0 in the north and 1 in the south, which makes the world a
// square; the poles themselves would lie at infinity.
constexpr double kMaxLatitude = 85.05112878;
constexpr int kInfoPadding = 8;
// An icon pixel at least this opaque takes a click; the faint edges of its shadow do not.
constexpr int kOpaqueEnough = 64;

// -180 gives 0 and 180 gives 1; longitudes past 180 are let through as more than 1, which
// worldOutlines() needs for rings carried on eastwards.
double mercatorX(double longitude) { return (longitude + 180.0) / 360.0; }
double mercatorY(double latitude) {
  const double phi = std::clamp(latitude, -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180.0;
  return (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0;
}
// The inverse of mercatorY: 0.5 gives sinh(0), the equator.
double latitudeOf(double y) {
  return std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * y))) * 180.0 / std::numbers::pi;
}

// The countries in Mercator units (0..1), read once from the outline asset written by
// tools/world_outlines.
const QPainterPath& worldOutlines() {
  // Built on the first call and kept for the rest of the run. This holds for a failure too:
  // without a readable asset the path stays empty and the map shows water alone.
  static const QPainterPath path = [] {
    QPainterPath outlines;
    outlines.setFillRule(Qt::OddEvenFill);
    QFile file(QStringLiteral(":/platform/world_outlines.bin"));
    if (!file.open(QIODevice::ReadOnly)) return outlines;
    const QByteArray data = file.readAll();
    // The asset is this mark and a ring count, then for each ring a point count and pairs of
    // 16-bit longitude and latitude, all little-endian.
    if (!data.startsWith("VWO1") || data.size() < 8) return outlines;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype size = data.size();
    qsizetype at = 4;
    const quint32 rings = qFromLittleEndian<quint32>(bytes + at);
    at += 4;
    for (quint32 r = 0; r < rings && at + 4 <= size; ++r) {
      const quint32 points = qFromLittleEndian<quint32>(bytes + at);
      at += 4;
      // A ring that runs past the end of the data stops the reading; the rings before it are kept.
      if (at + qsizetype(points) * 4 > size) break;
      QList<QPointF> ring;  // longitude, latitude
      ring.reserve(points);
      for (quint32 p = 0; p < points; ++p, at += 4)
        ring.append({qFromLittleEndian<qint16>(bytes + at) * 180.0 / 32767.0,
                     qFromLittleEndian<qint16>(bytes + at + 2) * 90.0 / 32767.0});
      // A ring that crosses the 180th meridian (Fiji, the east of Russia) jumps a whole world
      // there and back; drawn as it stands, the jumps fill a band across the map. Carried on
      // past 180 instead, it lies whole in the next copy of the world. A ring round a pole
      // (Antarctica) jumps once and is left as it is.
      QList<double> shift(ring.size(), 0.0);
      // Longitudes 179, -179, 179 step by -358 and +358, so the shifts are 0, 360, 0 and the ring
      // runs 179, 181, 179.
      double offset = 0;
      for (qsizetype p = 1; p < ring.size(); ++p) {
        const double step = ring[p].x() - ring[p - 1].x();
        if (step > 180) offset -= 360;
        if (step < -180) offset += 360;
        shift[p] = offset;
      }
      // A net offset of 0 tells a ring that came back across the meridian from one that went round
      // a pole.
      const bool crossesAndReturns =
          offset == 0 && std::any_of(shift.cbegin(), shift.cend(), [](double s) { return s != 0; });
      // Carried eastwards, so that every ring starts inside the copy it belongs to.
      const double east = crossesAndReturns && *std::min_element(shift.cbegin(), shift.cend()) < 0 ? 360 : 0;
      // For -179, 179, -179 the shifts are 0, -360, 0; the lowest is negative, so east adds 360
      // and the ring becomes 181, 179, 181.
      for (qsizetype p = 0; p < ring.size(); ++p) {
        const double lon = ring[p].x() + (crossesAndReturns ? shift[p] + east : 0.0);
        const QPointF point(mercatorX(lon), mercatorY(ring[p].y()));
        if (p == 0) outlines.moveTo(point);
        else outlines.lineTo(point);
      }
      outlines.closeSubpath();
    }
    return outlines;
  }();
  return path;
}

// borderWidth is in screen pixels at every zoom, as paintEvent draws the borders with a cosmetic
// pen.
struct MapPalette {
  QColor water, land, border;
  double borderWidth = 1;
};

MapPalette paletteOf(MapType type) {
  switch (type) {
    // Satellite shows the ground alone; hybrid lays bright borders over the same colours.
    case MapType::satellite: return {QColor(0x0B2545), QColor(0x3D5A3A), QColor(0x3D5A3A)};
    case MapType::hybrid: return {QColor(0x0B2545), QColor(0x3D5A3A), QColor(0xFFE082), 2};
    case MapType::terrain: return {QColor(0xB5D0D0), QColor(0xE4DCC0), QColor(0xA89F80)};
    case MapType::none: return {QColor(0xF0F0F0), QColor(0xF0F0F0), QColor(0xF0F0F0)};
    // Leaves the switch for the return below, which also serves a value outside the enum.
    case MapType::normal: break;
  }
  return {QColor(0xAADAFF), QColor(0xF2EFE9), QColor(0xC0B8AE)};
}

// Slow at both ends and symmetric: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
double easeInOut(double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }

}  // namespace

// Translates requests in degrees into the view's world fractions and zoom range before handing
// them to moveTo().
class DesktopMapViewController : public MapController {
 public:
  explicit DesktopMapViewController(DesktopMapView* view) : MapController(view), view_(view) {}

  void animateCamera(const CameraPosition& position) override {
    const LatLng target = position.target.normalized();
    view_->moveTo({mercatorX(target.longitude), mercatorY(target.latitude),
                   std::clamp(position.zoom, DesktopMapView::kMinZoom, DesktopMapView::kMaxZoom)},
                  true);
  }

  void animateCameraToBounds(const LatLngBounds& bounds, double padding) override {
    const double x0 = mercatorX(bounds.southwest.longitude), x1 = mercatorX(bounds.northeast.longitude);
    // The northern edge gives the smaller y, as y grows southwards.
    const double y0 = mercatorY(bounds.northeast.latitude), y1 = mercatorY(bounds.southwest.latitude);
    // At least one pixel, so that padding wider than the view cannot hand log2 a zero or negative
    // size.
    const double width = std::max(1.0, view_->width() - 2 * padding);
    const double height = std::max(1.0, view_->height() - 2 * padding);
    // Bounds of a single point have no span; the tiny floor avoids a division by zero and gives a
    // large zoom for the clamp below.
    const double spanX = std::max(std::abs(x1 - x0), 1e-9), spanY = std::max(std::abs(y1 - y0), 1e-9);
    // The tighter direction decides, so both fit. For 512 pixels across a span of 0.25 the world
    // must be 2048 pixels wide, 8 times kTile, which is zoom 3.
    const double zoom = std::log2(std::min(width / spanX, height / spanY) / kTile);
    view_->moveTo({(x0 + x1) / 2, (y0 + y1) / 2, std::clamp(zoom, DesktopMapView::kMinZoom, DesktopMapView::kMaxZoom)},
                  true);
  }

  bool showMarkerInfoWindow(const QString& markerId) override { return view_->showInfoWindow(markerId); }

 private:
  DesktopMapView* view_;
};

DesktopMapView::DesktopMapView(QWidget* parent)
    : MapView(parent), frameTimer_(new QTimer(this)), zoomIn_(new QToolButton(this)), zoomOut_(new QToolButton(this)) {
  // Milliseconds since construction. The lambda shares ownership of the timer, so it lives as long
  // as the clock that reads it.
  auto elapsed = std::make_shared<QElapsedTimer>();
  elapsed->start();
  clock_ = [elapsed] { return elapsed->elapsed(); };
  frameTimer_->setInterval(16);
  // Once kAnimationMs have passed, the animation ends before the repaint, so that frame is drawn
  // at to_ itself and not at an eased value near it.
  connect(frameTimer_, &QTimer::timeout, this, [this] {
    if (animating_ && clock_() - animationStart_ >= kAnimationMs) {
      animating_ = false;
      frameTimer_->stop();
    }
    update();
  });
  // Moves are then reported only while a button is held, which is all that dragging needs.
  setMouseTracking(false);
  setMinimumSize(120, 120);
  for (auto [button, text, steps] : {std::tuple{zoomIn_, "+", 1.0}, std::tuple{zoomOut_, "\u2212", -1.0}}) {
    button->setText(QString::fromUtf8(text));
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QToolButton { background: white; color: #333; border: 1px solid #bbb;"
                       " border-radius: 4px; font-size: 18px; font-weight: bold; }"));
    // The step is captured by value because the loop's variables are gone when a click comes. The
    // centre is worked out at the click, so it follows resizes.
    connect(button, &QToolButton::clicked, this,
            [this, steps = steps] { zoomBy(steps, QPointF(width() / 2.0, height() / 2.0)); });
  }
  zoomIn_->setObjectName(QStringLiteral("zoomIn"));
  zoomOut_->setObjectName(QStringLiteral("zoomOut"));
  placeButtons();
}

DesktopMapView::~DesktopMapView() = default;

// The clock must count in milliseconds, as its differences are measured against kAnimationMs.
void DesktopMapView::setClock(Clock clock) { clock_ = std::move(clock); }

void DesktopMapView::setInitialCamera(const CameraPosition& position) {
  // Both ends get the same camera, so the map starts there without travelling.
  const LatLng target = position.target.normalized();
  to_ =
      from_ = {mercatorX(target.longitude), mercatorY(target.latitude), std::clamp(position.zoom, kMinZoom, kMaxZoom)};
  animating_ = false;
  update();
}

void DesktopMapView::setMapType(MapType type) {
  mapType_ = type;
  update();
}

// Replaces the whole list and rebuilds the index from id to place in it. Pointers from
// findMarker() or markerAt() do not outlast this call. If an id is given twice, both markers are
// drawn but a lookup finds the later one.
void DesktopMapView::setMarkers(const QList<Marker>& markers) {
  markers_ = markers;
  markerIndex_.clear();
  markerIndex_.reserve(markers_.size());
  for (qsizetype i = 0; i < markers_.size(); ++i) {
    // Normalized once here, so painting and hit testing can project the stored positions directly.
    markers_[i].position = markers_[i].position.normalized();
    markerIndex_.insert(markers_[i].markerId, i);
  }
  // An open window stays open if its marker is in the new list, and then shows that marker's new
  // text and place.
  if (!openInfoWindow_.isEmpty() && !findMarker(openInfoWindow_)) openInfoWindow_.clear();
  update();
}

DesktopMapView::Camera DesktopMapView::current() const {
  if (!animating_) return to_;
  const double t = std::clamp(double(clock_() - animationStart_) / kAnimationMs, 0.0, 1.0);
  const double e = easeInOut(t);
  return {from_.x + (to_.x - from_.x) * e, from_.y + (to_.y - from_.y) * e, from_.zoom + (to_.zoom - from_.zoom) * e};
}

CameraPosition DesktopMapView::camera() const {
  const Camera c = current();
  return {{latitudeOf(c.y), c.x * 360.0 - 180.0}, c.zoom, 0, 0};
}

void DesktopMapView::moveTo(const Camera& target, bool animated) {
  // Read before to_ and animating_ change, since current() depends on both. A move that interrupts
  // an animation thus starts from what is on screen.
  from_ = current();
  to_ = target;
  // Keeps the centre on the world from north to south; x needs no limit because the world repeats
  // sideways.
  to_.y = std::clamp(to_.y, 0.0, 1.0);
  animating_ = animated;
  animationStart_ = clock_();
  if (animated) frameTimer_->start();
  update();
}

// Each zoom level doubles the width of the world: 256 pixels at 0, 1024 at 2.
double DesktopMapView::worldPixels(double zoom) const { return kTile * std::pow(2.0, zoom); }

QPointF DesktopMapView::toWidget(const Camera& camera, double x, double y) const {
  const double world = worldPixels(camera.zoom);
  // The copy of the world nearest the centre.
  double dx = x - camera.x;
  // With the camera at 0.95 and x at 0.05, dx is -0.9; rounding takes off -1 and leaves 0.1, just
  // right of the centre instead of almost a world to the left.
  dx -= std::round(dx);
  return {width() / 2.0 + dx * world, height() / 2.0 + (y - camera.y) * world};
}

QPointF DesktopMapView::project(const LatLng& position) const {
  const LatLng p = position.normalized();
  return toWidget(current(), mercatorX(p.longitude), mercatorY(p.latitude));
}

// Null for an unknown id; otherwise a pointer into markers_, valid until the list is replaced.
const Marker* DesktopMapView::findMarker(const QString& markerId) const {
  const auto it = markerIndex_.constFind(markerId);
  return it == markerIndex_.cend() ? nullptr : &markers_[*it];
}

// Decodes each distinct PNG once, keyed by its bytes, so markers with the same image share a
// pixmap. Bytes that do not decode get a red square, which is cached as well and not tried again.
const QPixmap& DesktopMapView::iconOf(const QByteArray& png) {
  auto it = icons_.find(png);
  if (it == icons_.end()) {
    QPixmap pixmap;
    if (!pixmap.loadFromData(png, "PNG")) {
      pixmap = QPixmap(20, 20);
      pixmap.fill(Qt::red);
    }
    it = icons_.insert(png, pixmap);
  }
  return *it;
}

bool DesktopMapView::showInfoWindow(const QString& markerId) {
  // An unknown id leaves the window that is open as it was.
  if (!findMarker(markerId)) return false;
  openInfoWindow_ = markerId;
  update();
  return true;
}

// Measures the window for both painting and clicks; empty when none is open. Fonts, padding and
// line splitting must match those in paintEvent, or the text will not fit its box.
QRectF DesktopMapView::infoWindowRect() const {
  const Marker* m = openInfoWindow_.isEmpty() ? nullptr : findMarker(openInfoWindow_);
  if (!m) return {};
  QFont titleFont = font();
  titleFont.setBold(true);
  const QFontMetrics titleMetrics(titleFont), textMetrics(font());
  const QStringList lines = m->infoWindow.snippet.isEmpty() ? QStringList() : m->infoWindow.snippet.split(u'\n');
  double w = titleMetrics.horizontalAdvance(m->infoWindow.title);
  for (const QString& line : lines) w = std::max<double>(w, textMetrics.horizontalAdvance(line));
  const double h = titleMetrics.height() + lines.size() * textMetrics.height();
  const QPointF anchor = project(m->position);
  const double iconHeight = 60;
  const QSizeF size(w + 2 * kInfoPadding, h + 2 * kInfoPadding);
  // With the marker's point at 200 and a window 50 high, top is 200 - 60 - 10 - 50 = 80. If the
  // covered band reaches down to 100, the window moves to 210, below the point.
  double top = anchor.y() - iconHeight - 10 - size.height();
  // Above the marker where there is room below the covered band; else below the marker's point.
  if (top < coveredTop()) top = std::max<double>(coveredTop(), anchor.y() + 10);
  return {QPointF(anchor.x() - size.width() / 2, top), size};
}

// Paints from back to front: water, land, markers in list order, then the info window. markerAt()
// and mouseReleaseEvent() search in the opposite order, so a click reaches what lies on top.
void DesktopMapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const MapPalette colours = paletteOf(mapType_);
  painter.fillRect(rect(), colours.water);
  const Camera c = current();
  const double world = worldPixels(c.zoom);
  // Where the north-west corner of copy 0 of the world falls in the widget.
  const double originX = width() / 2.0 - c.x * world, originY = height() / 2.0 - c.y * world;

  if (mapType_ != MapType::none) {
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colours.border, colours.borderWidth);
    // Without this the transform below would scale the border by the width of the world.
    pen.setCosmetic(true);
    // Every copy of the world that reaches into the view.
    // A copy reaches a little past its east edge, where rings carried on past 180 lie.
    const double reach = worldOutlines().boundingRect().right();
    // In an 800 pixel view at zoom 0 centred on x = 0.5, originX is 272. With a reach of 1, first
    // is floor(-2.0625) + 1 = -2 and last is floor(2.0625) = 2, so five copies are drawn.
    const int first = int(std::floor(-originX / world - reach)) + 1,
              last = int(std::floor((width() - originX) / world));
    for (int k = first; k <= last; ++k) {
      painter.setTransform(QTransform(world, 0, 0, world, originX + k * world, originY));
      painter.setPen(pen);
      painter.setBrush(colours.land);
      painter.drawPath(worldOutlines());
    }
    painter.resetTransform();
  }

  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // The margin keeps markers whose point is just outside the view while part of the icon still
  // shows.
  const QRectF visible = QRectF(rect()).adjusted(-60, -60, 60, 60);
  for (const Marker& m : markers_) {
    // Each marker appears once, in the copy of the world nearest the centre, even where the land
    // repeats.
    const QPointF p = toWidget(c, mercatorX(m.position.longitude), mercatorY(m.position.latitude));
    if (!visible.contains(p)) continue;
    const QPixmap& icon = iconOf(m.icon);
    const QSizeF size = icon.deviceIndependentSize();
    // The middle of the icon's bottom edge sits on the position: a 20 by 20 icon at (100, 100)
    // starts at (90, 80).
    painter.drawPixmap(QPointF(p.x() - size.width() / 2, p.y() - size.height()), icon);
  }

  const QRectF box = infoWindowRect();
  if (box.isEmpty()) return;
  // Cannot be null here, as a box that is not empty means the marker was found.
  const Marker* m = findMarker(openInfoWindow_);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath bubble;
  bubble.addRoundedRect(box, 6, 6);
  // The pointer faces the marker: down from a window above it, up from one pushed below it.
  const bool below = box.top() > project(m->position).y();
  // One pixel inside the box, so that the pointer overlaps it and simplified() joins the two into
  // one outline with no line between them.
  const double edge = below ? box.top() + 1 : box.bottom() - 1;
  const QPointF tip(box.center().x(), below ? box.top() - 8 : box.bottom() + 8);
  QPolygonF pointer({QPointF(tip.x() - 7, edge), QPointF(tip.x() + 7, edge), tip});
  bubble.addPolygon(pointer);
  bubble = bubble.simplified();
  painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
  painter.setBrush(Qt::white);
  painter.drawPath(bubble);
  QFont titleFont = font();
  titleFont.setBold(true);
  const QFontMetrics titleMetrics(titleFont), textMetrics(font());
  painter.setPen(QColor(0x202020));
  painter.setFont(titleFont);
  const QRectF inner = box.adjusted(kInfoPadding, kInfoPadding, -kInfoPadding, -kInfoPadding);
  painter.drawText(QRectF(inner.topLeft(), QSizeF(inner.width(), titleMetrics.height())), Qt::AlignHCenter,
                   m->infoWindow.title);
  painter.setFont(font());
  painter.setPen(QColor(0x555555));
  double y = inner.top() + titleMetrics.height();
  if (!m->infoWindow.snippet.isEmpty())
    for (const QString& line : m->infoWindow.snippet.split(u'\n')) {
      painter.drawText(QRectF(inner.left(), y, inner.width(), textMetrics.height()), Qt::AlignHCenter, line);
      y += textMetrics.height();
    }
}

void DesktopMapView::placeButtons() {
  // At the trailing edge, a third of the way down: clear of a bar laid over the map's top and of
  // buttons stacked up from its bottom corner, which reach half way up a short window.
  const int top = height() / 3 - zoomIn_->height() - 3;
  zoomIn_->move(width() - zoomIn_->width() - 12, top);
  zoomOut_->move(width() - zoomOut_->width() - 12, top + zoomIn_->height() + 6);
}

void DesktopMapView::resizeEvent(QResizeEvent* event) {
  MapView::resizeEvent(event);
  placeButtons();
}

void DesktopMapView::showEvent(QShowEvent* event) {
  MapView::showEvent(event);
  // A widget can be shown many times; the controller and its signal belong to the first.
  if (created_) return;
  created_ = true;
  controller_ = new DesktopMapViewController(this);
  // A turn later, as a map reports its creation once it is on screen.
  QTimer::singleShot(0, this, [this] { emit created(controller_); });
}

// Uses the cache without filling it, being const, and returns null when no icon is hit.
const Marker* DesktopMapView::markerAt(const QPointF& point) const {
  const Camera c = current();
  // The topmost (last drawn) marker whose icon shows at the point: a click through the clear
  // corners of an icon reaches the marker seen there.
  for (auto it = markers_.crbegin(); it != markers_.crend(); ++it) {
    const QPointF p = toWidget(c, mercatorX(it->position.longitude), mercatorY(it->position.latitude));
    const auto cached = icons_.constFind(it->icon);
    // An icon that has not been painted yet has no known size, so a 60 by 60 box stands in and any
    // point inside it counts as a hit.
    const QSizeF size = cached == icons_.cend() ? QSizeF(60, 60) : cached->deviceIndependentSize();
    const QRectF box(p.x() - size.width() / 2, p.y() - size.height(), size.width(), size.height());
    if (!box.contains(point)) continue;
    if (cached == icons_.cend()) return &*it;
    const QImage image = cached->toImage();
    const qreal ratio = cached->devicePixelRatio();
    // The pixmap may hold more pixels than it covers: at a ratio of 2, a point 10 into the icon is
    // pixel 20.
    const QPoint pixel(int((point.x() - box.left()) * ratio), int((point.y() - box.top()) * ratio));
    // The box includes its right and bottom edges, where the pixel lies one past the image;
    // valid() turns those away.
    if (image.valid(pixel) && qAlpha(image.pixel(pixel)) >= kOpaqueEnough) return &*it;
  }
  return nullptr;
}

void DesktopMapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  dragged_ = false;
  pressPoint_ = event->position();
  // Taken from current(), so a press during an animation drags from what is seen.
  pressCamera_ = current();
}

void DesktopMapView::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  const QPointF delta = event->position() - pressPoint_;
  // Movement under 4 pixels in all still counts as a click. Once a drag has begun the limit no
  // longer applies, so the map can be drawn back to where it started.
  if (!dragged_ && delta.manhattanLength() < 4) return;
  dragged_ = true;
  const double world = worldPixels(pressCamera_.zoom);
  // Each move is measured from the press, not from the move before, so rounding does not add up.
  Camera moved = pressCamera_;
  moved.x -= delta.x() / world;
  // Wraps into 0..1: -0.1 becomes 0.9, the same place in the next copy.
  moved.x -= std::floor(moved.x);
  moved.y -= delta.y() / world;
  moveTo(moved, false);
}

// Ends a drag with nothing more to do. A click goes to the info window first, then to a marker,
// whose window it opens; a click on the bare map closes the window.
void DesktopMapView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (dragged_) return;
  const QPointF point = event->position();
  if (infoWindowRect().contains(point)) {
    if (const Marker* m = findMarker(openInfoWindow_)) {
      // The handler may replace the markers: keep its own copy while it runs.
      const auto onTap = m->infoWindow.onTap;
      if (onTap) onTap();
    }
    return;
  }
  const Marker* hit = markerAt(point);
  openInfoWindow_ = hit ? hit->markerId : QString();
  update();
}

void DesktopMapView::zoomBy(double steps, const QPointF& around) {
  const Camera c = current();
  const double zoom = std::clamp(c.zoom + steps, kMinZoom, kMaxZoom);
  const double before = worldPixels(c.zoom), after = worldPixels(zoom);
  // Keeps the point under `around` where it is.
  const double px = c.x + (around.x() - width() / 2.0) / before;
  const double py = c.y + (around.y() - height() / 2.0) / before;
  // For a point 100 pixels right of the centre, going from zoom 0 to 1 moves x by 100/256 -
  // 100/512, about 0.195. At a zoom limit before equals after, and the camera stays put.
  moveTo({px - (around.x() - width() / 2.0) / after, py - (around.y() - height() / 2.0) / after, zoom}, false);
}

void DesktopMapView::wheelEvent(QWheelEvent* event) {
  // One notch of a common wheel is 120, which zooms half a level; finer devices send less and zoom
  // by fractions.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0) zoomBy(steps / 2, event->position());
  event->accept();
}

}  // namespace platform
