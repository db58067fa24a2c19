#include "circular/circular_scene.h"

#include <QEasingCurve>
#include <algorithm>
#include <QPainterPathStroker>
#include <chart/format/format.h>

#include <cmath>

#include "core/draw.h"
#include "interaction/tooltip_painter.h"

namespace chart {
namespace {

QString circularXText(const XValue& x, const QLocale& locale) {
  if (const auto* s = std::get_if<QString>(&x)) return *s;
  if (const auto* d = std::get_if<double>(&x)) return locale.toString(*d);
  if (const auto* t = std::get_if<QDateTime>(&x)) return locale.toString(t->date(), QLocale::ShortFormat);
  return {};
}

// Our angles (clockwise from the top) as screen angles (clockwise from the positive x direction).
QPointF at(const QPointF& c, double r, double angle) { return draw::polar(c, r, angle - 90); }

QRectF circleRect(const QPointF& c, double r) { return {c.x() - r, c.y() - r, 2 * r, 2 * r}; }

// Whether a box lies wholly on a slice: between its radii about c and within its angle (clockwise
// from the top), on a grid of samples that takes in the box's edges and corners.
bool fitsSlice(const QRectF& box, const QPointF& c, double inner, double outer, double start, double sweep) {
  constexpr int kAcross = 16, kDown = 4;
  for (int i = 0; i <= kAcross; ++i) {
    for (int j = 0; j <= kDown; ++j) {
      const QPointF d = QPointF(box.left() + box.width() * i / kAcross, box.top() + box.height() * j / kDown) - c;
      const double r = std::hypot(d.x(), d.y());
      if (r > outer || r < inner) return false;
      if (sweep >= 360) continue;
      const double along = std::fmod(qRadiansToDegrees(std::atan2(d.x(), -d.y())) - start + 720, 360);
      if (along > sweep) return false;
    }
  }
  return true;
}

// Whether a box lies wholly beyond a circle of the radius about c (its nearest point outside it).
bool fitsOutside(const QRectF& box, const QPointF& c, double radius) {
  const double dx = std::max({box.left() - c.x(), 0.0, c.x() - box.right()});
  const double dy = std::max({box.top() - c.y(), 0.0, c.y() - box.bottom()});
  return std::hypot(dx, dy) >= radius;
}

// A ring segment from `inner` to `outer` (a wedge when inner is 0); rounded ends are half circles
// across the band, kept inside the segment's angle.
QPainterPath band(const QPointF& c, double outer, double inner, double start, double sweep,
                  CircularCornerStyle corners) {
  QPainterPath path;
  const double qtStart = 90 - start;  // Qt: counter-clockwise from 3 o'clock
  const bool curveStart = corners == CircularCornerStyle::BothCurve || corners == CircularCornerStyle::StartCurve;
  const bool curveEnd = corners == CircularCornerStyle::BothCurve || corners == CircularCornerStyle::EndCurve;
  if ((curveStart || curveEnd) && inner > 0 && outer > inner) {
    const double mid = (outer + inner) / 2, w = outer - inner;
    const double cap = qRadiansToDegrees(w / 2 / mid);
    const double from = start + (curveStart ? cap : 0);
    const double span = qMax(0.0, sweep - (curveStart ? cap : 0) - (curveEnd ? cap : 0));
    QPainterPath line;
    line.arcMoveTo(circleRect(c, mid), 90 - from);
    line.arcTo(circleRect(c, mid), 90 - from, -span);
    QPainterPathStroker stroker;
    stroker.setWidth(w);
    stroker.setCapStyle(Qt::FlatCap);
    path = stroker.createStroke(line);
    QPainterPath caps;
    if (curveStart) caps.addEllipse(at(c, mid, from), w / 2, w / 2);
    if (curveEnd) caps.addEllipse(at(c, mid, from + span), w / 2, w / 2);
    return path.united(caps);
  }
  if (inner <= 0 && qDegreesToRadians(sweep) * outer < 2) {
    // A sliver: a triangle is within a fraction of a pixel of the arc, and far cheaper to fill.
    path.addPolygon(QPolygonF{c, at(c, outer, start), at(c, outer, start + sweep)});
  } else if (inner <= 0) {
    path.moveTo(c);
    path.arcTo(circleRect(c, outer), qtStart, -sweep);
  } else {
    path.arcMoveTo(circleRect(c, outer), qtStart);
    path.arcTo(circleRect(c, outer), qtStart, -sweep);
    path.arcTo(circleRect(c, inner), qtStart - sweep, sweep);
  }
  path.closeSubpath();
  return path;
}

// Where a connector coming from `from` meets a label's box: the middle of the side facing it, or the
// top or bottom straight across from it where it lies over or under the box.
QPointF sideFacing(const QRectF& box, QPointF from) {
  if (from.x() <= box.left()) return {box.left(), box.center().y()};
  if (from.x() >= box.right()) return {box.right(), box.center().y()};
  return {from.x(), from.y() <= box.center().y() ? box.top() : box.bottom()};
}

// Whether two polylines cross or touch.
bool linesCross(const QPolygonF& a, const QPolygonF& b) {
  if (!a.boundingRect().adjusted(-1, -1, 1, 1).intersects(b.boundingRect().adjusted(-1, -1, 1, 1))) return false;
  for (qsizetype i = 0; i + 1 < a.size(); ++i)
    for (qsizetype j = 0; j + 1 < b.size(); ++j)
      if (QLineF(a[i], a[i + 1]).intersects(QLineF(b[j], b[j + 1]), nullptr) == QLineF::BoundedIntersection)
        return true;
  return false;
}

// Whether a polyline runs through a box, a pixel or more in from its edges.
bool throughBox(const QPolygonF& line, const QRectF& box) {
  const QRectF in = box.adjusted(1, 1, -1, -1);
  if (in.isEmpty() || !line.boundingRect().intersects(in)) return false;
  const QLineF sides[] = {{in.topLeft(), in.topRight()},
                          {in.topRight(), in.bottomRight()},
                          {in.bottomRight(), in.bottomLeft()},
                          {in.bottomLeft(), in.topLeft()}};
  for (qsizetype i = 0; i + 1 < line.size(); ++i) {
    if (in.contains(line[i]) || in.contains(line[i + 1])) return true;
    for (const QLineF& side : sides)
      if (QLineF(line[i], line[i + 1]).intersects(side, nullptr) == QLineF::BoundedIntersection) return true;
  }
  return false;
}

}  // namespace

QConicalGradient sweepGradient(const QPointF& centre, double startAngle, const QList<QColor>& colors,
                               const QList<double>& stops) {
  // Qt's stops run counter-clockwise from its angle: a clockwise stop s sits at 1 - s.
  QConicalGradient g(centre, 90 - startAngle);
  const int n = int(qMin(colors.size(), stops.size()));
  for (int i = 0; i < n; ++i) g.setColorAt(qBound(0.0, 1 - stops[i], 1.0), colors[i]);
  return g;
}

CircularScene::CircularScene(const CircularChart& chart, const QRectF& bounds, const Theme& theme,
                             const Runtime* runtime)
    : chart_(chart), theme_(theme), locale_(chart.locale.value_or(QLocale())), bounds_(bounds) {
  const bool rtl = chart.direction.value_or(locale_.textDirection()) == Qt::RightToLeft;
  frame_.setRightToLeft(rtl);
  if (chart.series.empty()) {
    frame_.place(bounds, chart.margin, chart.title, chart.legend, {}, LegendPosition::Bottom);
    return;
  }
  const CircularSeries& s = chart.series.front();
  series_ = &s;
  radial_ = s.type == SeriesType::RadialBar;
  if (s.selectionBehavior && s.selectionBehavior->enable) selected_ = s.selectionBehavior->selected();
  if (runtime) {
    const auto it = runtime->series.constFind(Runtime::seriesId(s.key, 0));
    if (it != runtime->series.constEnd()) start_ = it->firstShown, animate_ = s.animationDuration > 0;
  }
  std::vector<LegendItem> items;
  readPoints(runtime, chart.legend.visible ? &items : nullptr);
  const LegendPosition autoPos = bounds.width() > bounds.height() ? LegendPosition::Right : LegendPosition::Bottom;
  frame_.place(bounds, chart.margin, chart.title, chart.legend, std::move(items), autoPos);
  const QRectF area = frame_.area();
  centre_ = {area.left() + draw::length(chart.centerX, area.width(), area.width() / 2),
             area.top() + draw::length(chart.centerY, area.height(), area.height() / 2)};
  const double half = qMax(0.0, qMin(area.width(), area.height()) / 2);
  radius_ = draw::length(s.radius, half, half * 0.8);
  labelFont_ = draw::font(s.dataLabel.textStyle, 12);
  if (!radial_ && s.dataLabel.visible && s.dataLabel.position == LabelPosition::Outside) {
    // Leave room for connectors and labels around the circle.
    double w = 0, h = 0;
    for (const Slice& sl : slices_) {
      const QSizeF size = draw::textSize(labelFont_, sl.label);
      w = qMax(w, size.width()), h = qMax(h, size.height());
    }
    const double conn = draw::length(s.dataLabel.connector.length, radius_, radius_ * 0.1) + 10;
    radius_ = qMax(10.0, qMin(radius_, qMin(area.width() / 2 - conn - w - 4, area.height() / 2 - conn - h)));
  }
  inner_ = s.type == SeriesType::Pie ? 0 : draw::length(s.innerRadius, radius_, radius_ * 0.5);
  if (radial_) layoutRings();
  else layoutSlices(runtime);
  if (chart.onCreateShader) {
    shader_ =
        chart.onCreateShader({circleRect(centre_, radius_), circleRect(centre_, inner_), ShaderRenderType::Series});
  } else if (s.pointRenderMode == PointRenderMode::Gradient && !slices_.empty()) {
    // One stop per pixel of the rim at most: slices thinner than that share one.
    const double step = 1 / (2 * M_PI * qMax(1.0, radius_));
    QList<QColor> colors;
    QList<double> stops;
    for (const Slice& sl : slices_) {
      const double mid = (sl.start + sl.sweep / 2 - s.startAngle) / 360;
      if (!stops.isEmpty() && mid - stops.back() < step) continue;
      colors << sl.color, stops << mid;
    }
    shader_ = QBrush(sweepGradient(centre_, s.startAngle, colors, stops));
  }
  placeLabels();
  buildMarks();
  contiguous_ = !radial_ && !slices_.empty() && series_->cornerStyle == CircularCornerStyle::BothFlat;
  for (const Slice& sl : slices_) contiguous_ = contiguous_ && sl.offset.isNull() && sl.outer == radius_;
}

// Reads the points once: values, colours, labels, legend items; groups the small ones.
void CircularScene::readPoints(const Runtime* runtime, std::vector<LegendItem>* items) {
  const CircularSeries& s = *series_;
  const int n = s.data.size();
  std::vector<double> ys(size_t(qMax(0, n)));
  if (s.data.yNumbers) s.data.yNumbers(0, n, ys.data());
  else
    for (int i = 0; i < n; ++i) ys[size_t(i)] = s.data.y ? s.data.y(i).value_or(NAN) : NAN;
  const int paletteSize = qMax(1, int(chart_.palette.size()));
  const auto colorOf = [&](int i) {
    const auto own = s.data.color ? s.data.color(i) : std::nullopt;
    return own ? *own : chart_.palette.value(i % paletteSize, Qt::gray);
  };
  const bool groupHidden = runtime && runtime->hiddenPoints.contains(n);
  const auto drawn = [&](int i, double y) {
    return std::isfinite(y) && y > 0 && s.visible && !(runtime && runtime->hiddenPoints.contains(i));
  };
  // Points thinner than a pixel even at the largest radius are read into one slice (pie) or ring
  // (radial bar) with their neighbours, where nothing else tells them apart.
  double total = 0;
  int rings = 0;
  for (int i = 0; i < n; ++i)
    if (drawn(i, ys[size_t(i)])) total += ys[size_t(i)], ++rings, maxValue_ = qMax(maxValue_, ys[size_t(i)]);
  const double largest = qMax(1.0, qMin(bounds_.width(), bounds_.height()) / 2);
  const bool mergeable = !s.data.radius && !s.data.shader && !s.dataLabel.visible && !s.explode &&
                         !(s.selectionBehavior && s.selectionBehavior->enable);
  const double tiny = mergeable && !radial_ ? total / (2 * M_PI * largest) : 0;
  const int perRing = mergeable && radial_ ? int(std::ceil(rings / largest)) : 1;
  bool lastMerges = false;
  Slice group;
  group.index = n;
  group.members = 0;
  slices_.reserve(size_t(qMax(0, n)));
  for (int i = 0; i < n; ++i) {
    const double y = ys[size_t(i)];
    const bool grouped = s.groupTo && std::isfinite(y) && y <= *s.groupTo;
    const bool hidden = runtime && runtime->hiddenPoints.contains(i);
    if (items && !grouped) items->push_back({xOf(i), colorOf(i), s.type, s.legendIcon, s.marker, hidden, {0, i}});
    if (!std::isfinite(y) || y <= 0 || !s.visible) continue;
    if (grouped) {
      // The group takes the first own colour among its points.
      ++group.members;
      if (!group.color.isValid() && s.data.color)
        if (const auto own = s.data.color(i)) group.color = *own;
      group.value += y;
      continue;
    }
    if (hidden) continue;
    if (lastMerges && !radial_ && y < tiny && slices_.back().value < tiny) {
      slices_.back().value += y, ++slices_.back().members, sum_ += y;
      continue;
    }
    if (lastMerges && radial_ && slices_.back().members < perRing) {
      ++slices_.back().members;
      continue;
    }
    lastMerges = radial_ ? perRing > 1 : y < tiny;
    sum_ += y;
    slices_.push_back(pointSlice(i, y, colorOf(i)));
  }
  if (group.members > 0) addGroup(std::move(group), groupHidden, paletteSize, items);
}

// One point's own slice with its label text.
CircularScene::Slice CircularScene::pointSlice(int i, double y, const QColor& color) const {
  const CircularSeries& s = *series_;
  Slice sl;
  sl.index = i;
  sl.value = y;
  sl.color = color;
  if (s.data.shader) sl.brush = s.data.shader(i);
  if (s.dataLabel.visible) {
    const auto label = s.data.label ? s.data.label(i) : std::nullopt;
    DataLabelArgs args{label ? *label : format::decimals(y, 3, locale_), 0, i};
    if (chart_.onDataLabelRender) chart_.onDataLabelRender(args);
    sl.label = args.text;
  }
  return sl;
}

// The group of small points: in the legend always, among the slices unless hidden. Its index is
// the number of points.
void CircularScene::addGroup(Slice group, bool hidden, int paletteSize, std::vector<LegendItem>* items) {
  const CircularSeries& s = *series_;
  if (!group.color.isValid()) group.color = chart_.palette.value(int(slices_.size()) % paletteSize, Qt::gray);
  if (items) items->push_back({s.groupLabel, group.color, s.type, s.legendIcon, s.marker, hidden, {0, group.index}});
  if (hidden) return;
  if (s.dataLabel.visible) {
    DataLabelArgs args{s.groupLabel, 0, group.index};
    if (chart_.onDataLabelRender) chart_.onDataLabelRender(args);
    group.label = args.text;
  }
  sum_ += group.value;
  slices_.push_back(std::move(group));
}

void CircularScene::layoutSlices(const Runtime* runtime) {
  const CircularSeries& s = *series_;
  double total = s.endAngle - s.startAngle;
  if (total <= 0) total += 360;
  double angle = s.startAngle;
  const double explode = draw::length(s.explodeOffset, radius_, radius_ * 0.1);
  const int exploded = runtime && runtime->explodedPoint ? *runtime->explodedPoint : s.explodeIndex;
  for (Slice& sl : slices_) {
    sl.start = angle;
    sl.sweep = sum_ > 0 ? total * sl.value / sum_ : 0;
    angle += sl.sweep;
    sl.outer = radius_;
    if (s.data.radius && sl.index < s.data.size())
      if (const auto r = s.data.radius(sl.index)) sl.outer = draw::length(*r, radius_, radius_);
    sl.inner = qMin(inner_, sl.outer);
    if (s.explode && (s.explodeAll || sl.index == exploded)) sl.offset = at({}, explode, sl.start + sl.sweep / 2);
  }
}

// Rings from the outside in, one per point, each sweeping its share of the maximum.
void CircularScene::layoutRings() {
  const CircularSeries& s = *series_;
  double total = s.endAngle - s.startAngle;
  if (total <= 0) total += 360;
  double maximum = maxValue_;
  if (s.maximumValue && *s.maximumValue > 0) maximum = *s.maximumValue;
  const int n = int(slices_.size());
  // Gaps take at most half the band, however many rings there are.
  const double gap = n > 1 ? qMin(draw::length(s.gap, radius_, radius_ * 0.01), (radius_ - inner_) / 2 / (n - 1)) : 0;
  const double ring = qMax(0.0, (radius_ - inner_ - gap * (n - 1)) / qMax(1, n));
  for (int k = 0; k < n; ++k) {
    Slice& sl = slices_[size_t(k)];
    sl.start = s.startAngle;
    sl.sweep = maximum > 0 ? total * sl.value / maximum : 0;
    sl.outer = radius_ - k * (ring + gap);
    if (s.data.radius && sl.index < s.data.size())
      if (const auto r = s.data.radius(sl.index)) sl.outer = draw::length(*r, sl.outer, sl.outer);
    sl.inner = qMax(0.0, sl.outer - ring);
  }
}

void CircularScene::placeLabels() {
  if (!series_ || !series_->dataLabel.visible) return;
  const DataLabelSettings& dl = series_->dataLabel;
  const bool outside = !radial_ && dl.position == LabelPosition::Outside;
  const double conn = draw::length(dl.connector.length, radius_, radius_ * 0.1);
  std::vector<QRectF> placed;
  // By slice: the connectors placed, and the first legs (slice to elbow) of those still to come,
  // fixed before any label is: a label kept off them leaves the later ones a way to theirs.
  std::vector<QPolygonF> lines(slices_.size());
  // Places tried for labels that need a clear one, over the whole chart: a pie of many labels
  // stays quick to lay out.
  int budget = 2000;
  reach_ = 0;
  for (const Slice& o : slices_) reach_ = qMax(reach_, o.outer + std::hypot(o.offset.x(), o.offset.y()));
  for (size_t i = 0; outside && i < slices_.size(); ++i) {
    Slice& sl = slices_[i];
    if (sl.label.isEmpty()) continue;
    sl.edge = at(centre_ + sl.offset, sl.outer, sl.start + sl.sweep / 2);
    sl.elbow = at(centre_ + sl.offset, sl.outer + conn, sl.start + sl.sweep / 2);
    lines[i] = {sl.edge, sl.elbow};
  }
  for (Slice& sl : slices_) {
    if (sl.label.isEmpty()) continue;
    QPolygonF& own = lines[size_t(&sl - slices_.data())];
    own.clear();
    const double mid = sl.start + sl.sweep / 2;
    const QPointF c = centre_ + sl.offset;
    const QSizeF size = draw::textSize(labelFont_, sl.label) + QSizeF(4, 2);
    QPointF centre;
    if (radial_) {
      // Beside the ring's start, towards the centre line.
      const QPointF begin = at(c, (sl.outer + sl.inner) / 2, sl.start);
      centre = begin - QPointF(size.width() / 2 + 6, 0);
    } else if (outside) {
      const bool right = sl.elbow.x() >= c.x();
      centre = sl.elbow + QPointF((right ? 1 : -1) * (size.width() / 2 + 10), 0);
    } else {
      centre = at(c, sl.inner > 0 ? (sl.inner + sl.outer) / 2 : sl.outer * 0.6, mid);
    }
    QRectF box(centre - QPointF(size.width() / 2, size.height() / 2), size);
    const auto collides = [&](const QRectF& b) {
      return std::any_of(placed.begin(), placed.end(), [&](const QRectF& r) { return r.intersects(b); });
    };
    // An inside label stands wholly on its own slice, where it reads in the slice's contrast colour:
    // where it is, or moved along the slice's middle. Where no place on the
    // slice holds it, or (shift) it is in the way of another, it moves out beside its slice as an
    // outside label with its connector: across the slice's edge it would stand on a neighbour or the page.
    // Labels the client asked not to be moved (intersect action none) stay where they are.
    bool out = outside;
    if (!radial_ && !outside && dl.intersectAction != IntersectAction::None) {
      const auto onSlice = [&](const QRectF& b) { return fitsSlice(b, c, sl.inner, sl.outer, sl.start, sl.sweep); };
      const bool shift = dl.intersectAction == IntersectAction::Shift;
      if (!onSlice(box) || (shift && collides(box))) {
        const double from = sl.inner > 0 ? (sl.inner + sl.outer) / 2 : sl.outer * 0.6;
        bool found = false;
        // Inwards first, where a long label keeps clear of the page; then outwards, where a wedge widens.
        for (int step = 1; step <= 10 && !found; ++step) {
          const double r =
              step <= 5 ? from - (from - sl.inner) * step / 8.0 : from + (sl.outer - from) * (step - 5) / 6.0;
          QRectF moved = box;
          moved.moveCenter(at(c, r, mid));
          if (!onSlice(moved) || collides(moved)) continue;
          box = moved;
          found = true;
        }
        out = !found;
      }
      if (out) {
        const double reach = qMax(conn, 10.0);
        sl.edge = at(c, sl.outer, mid);
        sl.elbow = at(c, sl.outer + reach, mid);
        const bool right = sl.elbow.x() >= c.x();
        box.moveCenter(sl.elbow + QPointF((right ? 1 : -1) * (size.width() / 2 + 10), 0));
      }
    }
    // Shift: an outside label moves past the labels it would cover, down on the right half and
    // up on the left (the way the slices run clockwise); hide: drop it.
    const bool down = box.center().x() >= c.x();
    for (size_t pass = 0; pass <= placed.size() && !box.isNull(); ++pass) {
      bool moved = false;
      for (const QRectF& r : placed) {
        if (!r.intersects(box)) continue;
        if (out && dl.intersectAction == IntersectAction::Shift) {
          if (down) box.moveTop(r.bottom() + 1);
          else box.moveBottom(r.top() - 1);
          moved = true;
        } else if (dl.intersectAction != IntersectAction::None) {
          box = QRectF();
          break;
        }
      }
      if (!moved) break;
    }
    // Labels moved out stay within the chart; pushed back onto another there, one moved out looks
    // for a free place above or below before it is left out.
    if (out && !box.isNull() && box.width() <= bounds_.width() && box.height() <= bounds_.height()) {
      box.moveLeft(qBound(bounds_.left(), box.left(), bounds_.right() - box.width()));
      box.moveTop(qBound(bounds_.top(), box.top(), bounds_.bottom() - box.height()));
      if (out != outside && collides(box)) {
        QRectF free;
        for (int k = 1; free.isNull() && k * box.height() < bounds_.height(); ++k) {
          for (const double sign : {down ? 1.0 : -1.0, down ? -1.0 : 1.0}) {
            const QRectF moved = box.translated(0, sign * k * (box.height() + 1));
            if (!bounds_.contains(moved) || collides(moved)) continue;
            free = moved;
            break;
          }
        }
        box = free;
      }
    }
    // Where the label still reaches over the pie, or its connector runs over another slice, it
    // looks for a clear place nearby; failing that it keeps a plate, but a connector never
    // crosses a slice: such a label is left out.
    // Nor does a connector cross another or run through a label where the chart has room for that;
    // where it has none, the label is kept rather than lost.
    if (out && !radial_ && !box.isNull()) {
      const QRectF clear = clearPlace(sl, box, placed, lines, dl.intersectAction != IntersectAction::None, budget);
      if (!clear.isNull()) box = clear;
      else if (connectorOverSlices(sl, box)) box = QRectF();
    }
    sl.labelMovedOut = out != outside;
    // Kept within a small chart, a label beside its slice may still reach over the pie: it stands on
    // a plate of the background there, never in the page's text colour on a slice.
    sl.labelPlate = out && !radial_ && !box.isNull() && overSlices(box);
    if (box.isNull()) continue;
    sl.labelRect = box;
    sl.labelShown = true;
    placed.push_back(box);
    if (out && !radial_) {
      const QPolygonF line = connectorLine(sl, box);
      if (box.contains(sl.elbow)) sl.elbow = sl.edge;
      sl.end = line.back();
      own = line;
    }
  }
}

QPainterPath CircularScene::connector(const Slice& s) const {
  QPainterPath path(s.edge);
  if (series_->dataLabel.connector.type == ConnectorType::Curve) {
    path.quadTo(s.elbow, s.end);
  } else {
    path.lineTo(s.elbow);
    path.lineTo(s.end);
  }
  return path;
}

QPolygonF CircularScene::connectorLine(const Slice& s, const QRectF& box) const {
  // Straight from the slice where the elbow falls within the label.
  const QPointF via = box.contains(s.elbow) ? s.edge : s.elbow;
  const QPointF end = sideFacing(box, via);
  if (series_->dataLabel.connector.type != ConnectorType::Curve || via == s.edge) return {s.edge, via, end};
  constexpr int kSteps = 16;
  QPolygonF line;
  for (int k = 0; k <= kSteps; ++k) {
    const double t = double(k) / kSteps;
    line << (1 - t) * (1 - t) * s.edge + 2 * (1 - t) * t * via + t * t * end;
  }
  return line;
}

bool CircularScene::tangled(const Slice& s, const QRectF& box, const std::vector<QRectF>& placed,
                            const std::vector<QPolygonF>& lines) const {
  const QPolygonF line = connectorLine(s, box);
  if (throughBox(line, box)) return true;
  if (std::any_of(placed.begin(), placed.end(), [&](const QRectF& r) { return throughBox(line, r); })) return true;
  return std::any_of(lines.begin(), lines.end(),
                     [&](const QPolygonF& other) { return linesCross(line, other) || throughBox(other, box); });
}

bool CircularScene::onSlices(QPointF at) const {
  if (QLineF(centre_, at).length() >= reach_) return false;
  for (const Slice& o : slices_) {
    const QPointF d = at - (centre_ + o.offset);
    const double r = std::hypot(d.x(), d.y());
    if (r >= o.outer - 1 || r <= o.inner + 1) continue;
    if (std::fmod(qRadiansToDegrees(std::atan2(d.x(), -d.y())) - o.start + 720, 360) < o.sweep) return true;
  }
  return false;
}

bool CircularScene::overSlices(const QRectF& box) const {
  if (fitsOutside(box, centre_, reach_)) return false;
  constexpr int kAcross = 8, kDown = 2;
  for (int i = 0; i <= kAcross; ++i)
    for (int j = 0; j <= kDown; ++j)
      if (onSlices({box.left() + box.width() * i / kAcross, box.top() + box.height() * j / kDown})) return true;
  return false;
}

bool CircularScene::connectorOverSlices(const Slice& s, const QRectF& box) const {
  const QPolygonF line = connectorLine(s, box);
  if (fitsOutside(line.boundingRect(), centre_, reach_)) return false;
  // Points along the connector as it is drawn, some 48 over its length.
  const int per = qMax(1, 48 / int(line.size() - 1));
  for (qsizetype i = 0; i + 1 < line.size(); ++i)
    for (int k = 1; k <= per; ++k)
      if (onSlices(line[i] + (line[i + 1] - line[i]) * (double(k) / per))) return true;
  return false;
}

// Up or down first, then further out to the side as well, nearest first, on the side the label is
// on, then mirrored across its elbow (near the top or bottom of the pie the other side may be
// free); a place clear of the pie before one that needs a plate.
QRectF CircularScene::clearPlace(const Slice& s, const QRectF& box, const std::vector<QRectF>& placed,
                                 const std::vector<QPolygonF>& lines, bool apart, int& budget) const {
  const double side = box.center().x() >= s.elbow.x() ? 1 : -1;
  QRectF mirrored = box;
  mirrored.moveCenter({2 * s.elbow.x() - box.center().x(), box.center().y()});
  const double step = qMax(2.0, box.height() / 3);
  const int rows = int(bounds_.height() / step) + 1;
  const auto usable = [&](const QRectF& b, bool plate) {
    if (!bounds_.contains(b)) return false;
    if (apart && std::any_of(placed.begin(), placed.end(), [&](const QRectF& r) { return r.intersects(b); }))
      return false;
    if (!plate && overSlices(b)) return false;
    return !connectorOverSlices(s, b) && !tangled(s, b, placed, lines);
  };
  for (const bool plate : {false, true}) {
    for (int k = 0; k <= rows; ++k) {
      for (const double flip : {1.0, -1.0}) {
        for (int across = 0; across <= 3; ++across) {
          for (const double sign : {1.0, -1.0}) {
            if (k == 0 && sign < 0) continue;
            if (--budget < 0) return {};
            const QRectF b =
                (flip > 0 ? box : mirrored).translated(flip * side * across * (box.width() + 4), sign * k * step);
            if (usable(b, plate)) return b;
          }
        }
      }
    }
  }
  return {};
}

// A radial bar's label stands on its ring just before the bar's start: on the bar where it has
// come round past a full turn, else on the track (over the background where the track is see-through).
QColor CircularScene::underRadialLabel(const Slice& s, double progress) const {
  const QColor background = backgroundColour();
  const QPointF d = s.labelRect.center() - centre_;
  const double angle = std::fmod(qRadiansToDegrees(std::atan2(d.x(), -d.y())) + 720, 360);
  const double along = std::fmod(angle - s.start + 720, 360);
  if (along <= s.sweep * progress) return s.color;
  const QColor track = series_->useSeriesColor ? s.color : series_->trackColor;
  const double a = qBound(0.0, track.alphaF() * series_->trackOpacity, 1.0);
  return QColor::fromRgbF(float(track.redF() * a + background.redF() * (1 - a)),
                          float(track.greenF() * a + background.greenF() * (1 - a)),
                          float(track.blueF() * a + background.blueF() * (1 - a)));
}

QPainterPath CircularScene::slicePath(const Slice& s, double progress) const {
  const QPointF c = centre_ + s.offset;
  if (radial_) return band(c, s.outer, s.inner, s.start, s.sweep * progress, series_->cornerStyle);
  const double start = series_->startAngle + (s.start - series_->startAngle) * progress;
  return band(c, s.outer, s.inner, start, s.sweep * progress, series_->cornerStyle);
}

// Fully drawn paths, made once. Slices (or rings) thinner than a pixel are merged with their
// neighbours into one mark in the first one's colour.
void CircularScene::buildMarks() {
  const size_t n = slices_.size();
  marks_.reserve(n);
  for (size_t i = 0; i < n;) {
    const Slice& first = slices_[i];
    const auto thickness = [&](const Slice& s) {
      return radial_ ? s.outer - s.inner : qDegreesToRadians(s.sweep) * s.outer;
    };
    double extent = thickness(first);
    size_t j = i;
    while (extent < 1 && j + 1 < n && slices_[j + 1].offset.isNull() && first.offset.isNull())
      extent += thickness(slices_[++j]);
    if (j == i) {
      marks_.push_back({slicePath(first, 1), int(i), int(i)});
    } else if (radial_) {
      marks_.push_back(
          {band(centre_, first.outer, slices_[j].inner, first.start, first.sweep, CircularCornerStyle::BothFlat),
           int(i), int(j)});
    } else {
      const double sweep = slices_[j].start + slices_[j].sweep - first.start;
      marks_.push_back(
          {band(centre_, first.outer, first.inner, first.start, sweep, CircularCornerStyle::BothFlat), int(i), int(j)});
    }
    i = j + 1;
  }
}

// The first frame drawn already shows the first step (a frame's worth) of the reveal.
double CircularScene::progressAt(qint64 now) const {
  if (!animate_) return 1;
  const double p = progress(now, start_, series_->animationDelay, series_->animationDuration);
  return now < start_ + series_->animationDelay ? p : qMax(p, qMin(1.0, 16.0 / qMax(1, series_->animationDuration)));
}

QBrush CircularScene::fillOf(const Slice& s) const {
  const bool dimmed = selected_ && selected_->point != s.index;
  const SelectionBehavior* sel = series_->selectionBehavior ? &*series_->selectionBehavior : nullptr;
  QColor color = s.color;
  if (sel && selected_ && !dimmed && sel->selectedColor) color = *sel->selectedColor;
  if (sel && dimmed && sel->unselectedColor) color = *sel->unselectedColor;
  if (shader_) return *shader_;
  if (s.brush) return *s.brush;
  return draw::withAlpha(color, series_->opacity);
}

void CircularScene::paint(QPainter& p, qint64 now) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Image fills are scaled by their transform: smoothly, not by nearest pixel.
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (chart_.backgroundColor) p.fillRect(bounds_, *chart_.backgroundColor);
  const double prog = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progressAt(now));
  if (series_) {
    if (radial_) paintTracks(p);
    paintSlices(p, prog);
    p.setOpacity(1);
    if (prog >= 1) paintLabels(p, prog);
  }
  paintAnnotations(p);
  frame_.paint(p, theme_, legendScroll);
  p.restore();
}

// The track: the whole turn behind each ring.
void CircularScene::paintTracks(QPainter& p) const {
  double total = series_->endAngle - series_->startAngle;
  if (total <= 0) total += 360;
  p.setPen(series_->trackBorderWidth > 0 && series_->trackBorderColor.alpha()
               ? QPen(series_->trackBorderColor, series_->trackBorderWidth)
               : QPen(Qt::NoPen));
  for (const Mark& m : marks_) {
    const Slice& s = slices_[size_t(m.slice)];
    const double inner = slices_[size_t(m.last)].inner;
    p.setBrush(draw::withAlpha(series_->useSeriesColor ? s.color : series_->trackColor, series_->trackOpacity));
    p.drawPath(band(centre_, s.outer, inner, series_->startAngle, total, CircularCornerStyle::BothFlat));
  }
}

void CircularScene::paintSlices(QPainter& p, double prog) const {
  const QPen border = series_->borderWidth > 0 && series_->borderColor.alpha()
                          ? QPen(series_->borderColor, series_->borderWidth)
                          : QPen(Qt::NoPen);
  const bool whole = prog >= 1;
  // One brush for slices that touch each other: one fill over their whole sweep, then the borders.
  if (whole && shader_ && !selected_ && contiguous_) {
    const Slice& last = slices_.back();
    p.setOpacity(series_->opacity);
    p.setPen(Qt::NoPen);
    p.setBrush(*shader_);
    p.drawPath(band(centre_, radius_, inner_, slices_.front().start, last.start + last.sweep - slices_.front().start,
                    CircularCornerStyle::BothFlat));
    p.setOpacity(1);
    p.setBrush(Qt::NoBrush);
    p.setPen(border);
    if (border.style() != Qt::NoPen)
      for (const Mark& m : marks_) p.drawPath(m.path);
    return;
  }
  for (const Mark& m : marks_) {
    const Slice& s = slices_[size_t(m.slice)];
    const bool dimmed = selected_ && selected_->point != s.index;
    const double opacity = dimmed ? series_->selectionBehavior->unselectedOpacity : 1;
    p.setOpacity(opacity * (shader_ || s.brush ? series_->opacity : 1));
    p.setPen(border);
    p.setBrush(fillOf(s));
    // Slivers side by side leave no edge to smooth; aliased fills are several times cheaper.
    const bool sliver = whole && (m.last != m.slice || (!radial_ && qDegreesToRadians(s.sweep) * s.outer < 2) ||
                                  (radial_ && s.outer - s.inner < 2));
    p.setRenderHint(QPainter::Antialiasing, !sliver);
    p.drawPath(whole ? m.path : slicePath(s, prog));
    p.setRenderHint(QPainter::Antialiasing);
    if (radial_ && s.sweep * prog > 360) {
      // Past a full turn: the end is drawn again on top of the start, with a soft shadow.
      Slice end = s;
      end.sweep = qMin(45.0, s.sweep * prog - 360);
      end.start = s.start + s.sweep * prog - end.sweep;
      const QPainterPath tip = band(centre_, s.outer, s.inner, end.start, end.sweep, series_->cornerStyle);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 0, 40));
      p.drawPath(tip.translated(1.5, 1.5));
      p.setBrush(fillOf(s));
      p.drawPath(tip);
    }
  }
}

QColor CircularScene::backgroundColour() const {
  return chart_.backgroundColor && chart_.backgroundColor->alpha() ? *chart_.backgroundColor : theme_.background;
}

void CircularScene::paintLabels(QPainter& p, double prog) const {
  const DataLabelSettings& dl = series_->dataLabel;
  const QColor page = backgroundColour();
  const QColor pageInk = draw::inkOr(theme_.text, page);
  for (const Slice& s : slices_) {
    if (!s.labelShown) continue;
    const bool outside = (!radial_ && dl.position == LabelPosition::Outside) || s.labelMovedOut;
    if (outside) {
      p.setPen(QPen(dl.connector.color.value_or(s.color), dl.connector.width));
      p.setBrush(Qt::NoBrush);
      p.drawPath(connector(s));
    }
    std::optional<QColor> bg = dl.useSeriesColor ? std::optional<QColor>(s.color) : dl.color;
    if (!bg && s.labelPlate) bg = page;
    if (bg) {
      p.setPen(Qt::NoPen);
      p.setBrush(*bg);
      p.drawRoundedRect(s.labelRect, 3, 3);
    }
    // Labels on the page or on a plate of it share the page's ink, so one chart never mixes two.
    // The client's colour stays where it reads on what lies under it; a slice filled by a shader
    // keeps it, its paint under the label being the client's to judge.
    const QColor under = bg ? *bg : radial_ ? underRadialLabel(s, prog) : outside ? page : s.color;
    const QColor ink = bg && *bg != page ? draw::inkOn(*bg) : outside || bg ? pageInk : draw::inkOn(under);
    const bool onShader = !bg && !outside && !radial_ && (shader_ || s.brush);
    const QColor fg =
        onShader && dl.textStyle.color ? *dl.textStyle.color : draw::labelInk(dl.textStyle.color, under, ink);
    draw::text(p, labelFont_, fg, s.labelRect.center(), s.label);
  }
}

// Annotations: sized by the hole (a pie's whole circle).
void CircularScene::paintAnnotations(QPainter& p) const {
  const double hole = 2 * (inner_ > 0 ? inner_ : radius_);
  for (const CircularChartAnnotation& a : chart_.annotations) {
    if (!a.paint) continue;
    const double w = draw::length(a.width, hole, 0), h = draw::length(a.height, hole, 0);
    const QSizeF size(w > 0 ? w : a.contentSize.width(), h > 0 ? h : a.contentSize.height());
    const QPointF c = at(centre_, draw::length(a.radius, radius_, 0), a.angle);
    p.save();
    p.setPen(theme_.text);
    a.paint(p, QRectF(c - QPointF(size.width() / 2, size.height() / 2), size));
    p.restore();
  }
}

std::optional<PointRef> CircularScene::hitPoint(QPointF position) const {
  for (const Slice& s : slices_) {
    const QPointF d = position - (centre_ + s.offset);
    const double r = std::hypot(d.x(), d.y());
    if (r > s.outer || r < s.inner) continue;
    double a = std::fmod(qRadiansToDegrees(std::atan2(d.y(), d.x())) + 90 - s.start + 720, 360.0);
    if (a <= s.sweep) return PointRef{0, s.index};
  }
  return std::nullopt;
}

QString CircularScene::xOf(int index) const {
  const CircularSeries& s = *series_;
  if (index >= s.data.size()) return s.groupLabel;
  return circularXText(s.data.x ? s.data.x(index) : XValue(), locale_);
}

std::optional<TooltipContent> CircularScene::tooltip(PointRef ref, const TooltipBehavior& b) const {
  if (!series_ || !series_->enableTooltip) return std::nullopt;
  for (const Slice& s : slices_) {
    if (s.index != ref.point) continue;
    const QHash<QString, QString> tokens{{"point.x", xOf(s.index)},
                                         {"point.y", format::decimals(s.value, b.decimalPlaces, locale_)},
                                         {"point.percentage", format::decimals(s.value / sum_ * 100, 2, locale_)},
                                         {"series.name", series_->name}};
    TooltipContent c;
    const double sweep = radial_ ? qMin(s.sweep, 360.0) : s.sweep;
    c.anchor = at(centre_ + s.offset, s.inner > 0 ? (s.inner + s.outer) / 2 : s.outer * 0.7, s.start + sweep / 2);
    c.args = {b.header.value_or(series_->name), formatTooltip(b.format.value_or("point.x : point.y"), tokens), 0,
              s.index, c.anchor};
    c.color = s.color;
    if (chart_.onTooltipRender) chart_.onTooltipRender(c.args);
    return c;
  }
  return std::nullopt;
}

}  // namespace chart
