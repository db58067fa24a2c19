#include "circular/circular_scene.h"

#include <QEasingCurve>
#include <chart/format/format.h>

#include <cmath>

#include "core/draw.h"
#include "interaction/tooltip_painter.h"

namespace chart {
namespace {

QString xText(const XValue& x, const QLocale& locale) {
  if (const auto* s = std::get_if<QString>(&x)) return *s;
  if (const auto* d = std::get_if<double>(&x)) return locale.toString(*d);
  if (const auto* t = std::get_if<QDateTime>(&x)) return locale.toString(t->date(), QLocale::ShortFormat);
  return {};
}

// Our angles (clockwise from the top) as screen angles (clockwise from the positive x direction).
QPointF at(const QPointF& c, double r, double angle) { return draw::polar(c, r, angle - 90); }

QColor contrastTo(const QColor& c) { return c.lightnessF() < 0.55 ? QColor(Qt::white) : QColor(Qt::black); }

}  // namespace

CircularScene::CircularScene(const CircularChart& chart, const QRectF& bounds, const Theme& theme, const Runtime* runtime)
    : chart_(chart), theme_(theme), locale_(chart.locale.value_or(QLocale())), bounds_(bounds) {
  if (chart.series.empty()) {
    frame_.place(bounds, chart.margin, chart.title, chart.legend, {}, LegendPosition::Bottom);
    return;
  }
  const CircularSeries& s = chart.series.front();
  series_ = &s;
  if (runtime) {
    const auto it = runtime->series.constFind(Runtime::seriesId(s.key, 0));
    if (it != runtime->series.constEnd()) start_ = it->firstShown, animate_ = s.animationDuration > 0;
  }
  const int n = s.data.size();
  std::vector<LegendItem> items;
  std::vector<Slice> all;
  for (int i = 0; i < n; ++i) {
    Slice sl;
    sl.index = i;
    sl.x = xText(s.data.x ? s.data.x(i) : XValue(), locale_);
    const auto y = s.data.y ? s.data.y(i) : std::nullopt;
    const auto color = s.data.color ? s.data.color(i) : std::nullopt;
    sl.color = color ? *color : chart.palette.value(i % qMax(1, int(chart.palette.size())), Qt::gray);
    const bool hidden = runtime && runtime->hiddenPoints.contains(i);
    if (s.visibleInLegend) items.push_back({sl.x, sl.color, s.type, s.legendIcon, s.marker, hidden, {0, i}});
    if (!y || !std::isfinite(*y) || *y <= 0 || hidden || !s.visible) continue;
    sl.value = *y;
    if (s.dataLabel.visible) {
      const auto label = s.data.label ? s.data.label(i) : std::nullopt;
      DataLabelArgs args{label ? *label : format::decimals(*y, 3, locale_), 0, i};
      if (chart.onDataLabelRender) chart.onDataLabelRender(args);
      sl.label = args.text;
    }
    sum_ += sl.value;
    all.push_back(sl);
  }
  const LegendPosition autoPos = bounds.width() > bounds.height() ? LegendPosition::Right : LegendPosition::Bottom;
  frame_.place(bounds, chart.margin, chart.title, chart.legend, std::move(items), autoPos);
  const QRectF area = frame_.area();
  centre_ = {area.left() + draw::length(chart.centerX, area.width(), area.width() / 2),
             area.top() + draw::length(chart.centerY, area.height(), area.height() / 2)};
  const double half = qMax(0.0, qMin(area.width(), area.height()) / 2);
  radius_ = draw::length(s.radius, half, half * 0.8);
  labelFont_ = draw::font(s.dataLabel.textStyle, 12);
  if (s.dataLabel.visible && s.dataLabel.position == LabelPosition::Outside) {
    // Leave room for connectors and labels around the circle.
    double w = 0, h = 0;
    for (const Slice& sl : all) {
      const QSizeF size = draw::textSize(labelFont_, sl.label);
      w = qMax(w, size.width()), h = qMax(h, size.height());
    }
    const double conn = s.dataLabel.connector.length.value_or(radius_ * 0.1) + 10;
    radius_ = qMax(10.0, qMin(radius_, qMin(area.width() / 2 - conn - w - 4, area.height() / 2 - conn - h)));
  }
  inner_ = s.type == SeriesType::Doughnut ? draw::length(s.innerRadius, radius_, radius_ * 0.5) : 0;
  double total = s.endAngle - s.startAngle;
  if (total <= 0) total += 360;
  double angle = s.startAngle;
  const double explode = draw::length(s.explodeOffset, radius_, radius_ * 0.1);
  for (Slice& sl : all) {
    sl.start = angle;
    sl.sweep = total * sl.value / sum_;
    angle += sl.sweep;
    if (s.explode && (s.explodeAll || sl.index == s.explodeIndex)) sl.offset = at({}, explode, sl.start + sl.sweep / 2);
  }
  slices_ = std::move(all);
  placeLabels();
}

void CircularScene::placeLabels() {
  if (!series_ || !series_->dataLabel.visible) return;
  const DataLabelSettings& dl = series_->dataLabel;
  const bool outside = dl.position == LabelPosition::Outside;
  const double conn = dl.connector.length.value_or(radius_ * 0.1);
  std::vector<QRectF> placed;
  for (Slice& sl : slices_) {
    if (sl.label.isEmpty()) continue;
    const double mid = sl.start + sl.sweep / 2;
    const QPointF c = centre_ + sl.offset;
    const QSizeF size = draw::textSize(labelFont_, sl.label) + QSizeF(4, 2);
    QPointF centre;
    if (outside) {
      sl.edge = at(c, radius_, mid);
      sl.elbow = at(c, radius_ + conn, mid);
      const bool right = sl.elbow.x() >= c.x();
      centre = sl.elbow + QPointF((right ? 1 : -1) * (size.width() / 2 + 10), 0);
    } else {
      centre = at(c, inner_ > 0 ? (inner_ + radius_) / 2 : radius_ * 0.6, mid);
    }
    QRectF box(centre - QPointF(size.width() / 2, size.height() / 2), size);
    // Shift: move an outside label down past the labels it would cover; hide: drop it.
    for (const QRectF& r : placed) {
      if (!r.intersects(box)) continue;
      if (outside && dl.intersectAction == IntersectAction::Shift) box.moveTop(r.bottom() + 1);
      else if (dl.intersectAction != IntersectAction::None) box = QRectF();
    }
    if (box.isNull()) continue;
    sl.labelRect = box;
    sl.labelShown = true;
    placed.push_back(box);
  }
}

QPainterPath CircularScene::slicePath(const Slice& s, double progress) const {
  const QPointF c = centre_ + s.offset;
  const double start = series_->startAngle + (s.start - series_->startAngle) * progress;
  const double sweep = s.sweep * progress;
  const QRectF outer(c.x() - radius_, c.y() - radius_, 2 * radius_, 2 * radius_);
  const double qtStart = 90 - start;  // Qt: counter-clockwise from 3 o'clock
  QPainterPath path;
  if (inner_ <= 0) {
    path.moveTo(c);
    path.arcTo(outer, qtStart, -sweep);
  } else {
    const QRectF in(c.x() - inner_, c.y() - inner_, 2 * inner_, 2 * inner_);
    path.arcMoveTo(outer, qtStart);
    path.arcTo(outer, qtStart, -sweep);
    path.arcTo(in, qtStart - sweep, sweep);
  }
  path.closeSubpath();
  return path;
}

double CircularScene::progressAt(qint64 now) const {
  if (!animate_) return 1;
  return progress(now, start_, series_->animationDelay, series_->animationDuration);
}

void CircularScene::paint(QPainter& p, qint64 now) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (chart_.backgroundColor) p.fillRect(bounds_, *chart_.backgroundColor);
  const double prog = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progressAt(now));
  if (series_) {
    const QPen border = series_->borderWidth > 0 && series_->borderColor.alpha()
                            ? QPen(series_->borderColor, series_->borderWidth)
                            : QPen(Qt::NoPen);
    for (const Slice& s : slices_) {
      p.setPen(border);
      p.setBrush(draw::withAlpha(s.color, series_->opacity));
      p.drawPath(slicePath(s, prog));
    }
    if (prog >= 1) {
      const DataLabelSettings& dl = series_->dataLabel;
      for (const Slice& s : slices_) {
        if (!s.labelShown) continue;
        const bool outside = dl.position == LabelPosition::Outside;
        if (outside) {
          const QPointF end(s.labelRect.center().x() + (s.elbow.x() >= centre_.x() ? -1 : 1) * s.labelRect.width() / 2,
                            s.labelRect.center().y());
          p.setPen(QPen(dl.connector.color.value_or(s.color), dl.connector.width));
          p.setBrush(Qt::NoBrush);
          p.drawPolyline(QPolygonF{s.edge, s.elbow, end});
        }
        const std::optional<QColor> bg = dl.useSeriesColor ? std::optional<QColor>(s.color) : dl.color;
        if (bg) {
          p.setPen(Qt::NoPen);
          p.setBrush(*bg);
          p.drawRoundedRect(s.labelRect, 3, 3);
        }
        const QColor fg = dl.textStyle.color ? *dl.textStyle.color
                          : bg               ? contrastTo(*bg)
                          : outside          ? theme_.text
                                             : contrastTo(s.color);
        draw::text(p, labelFont_, fg, s.labelRect.center(), s.label);
      }
    }
  }
  frame_.paint(p, theme_, legendScroll);
  p.restore();
}

std::optional<PointRef> CircularScene::hitPoint(QPointF position) const {
  for (const Slice& s : slices_) {
    const QPointF d = position - (centre_ + s.offset);
    const double r = std::hypot(d.x(), d.y());
    if (r > radius_ || r < inner_) continue;
    double a = std::fmod(qRadiansToDegrees(std::atan2(d.y(), d.x())) + 90 - s.start + 720, 360.0);
    if (a <= s.sweep) return PointRef{0, s.index};
  }
  return std::nullopt;
}

std::optional<TooltipContent> CircularScene::tooltip(PointRef ref, const TooltipBehavior& b) const {
  if (!series_ || !series_->enableTooltip) return std::nullopt;
  for (const Slice& s : slices_) {
    if (s.index != ref.point) continue;
    const QHash<QString, QString> tokens{{"point.x", s.x},
                                         {"point.y", format::decimals(s.value, b.decimalPlaces, locale_)},
                                         {"point.percentage", format::decimals(s.value / sum_ * 100, 2, locale_)},
                                         {"series.name", series_->name}};
    TooltipContent c;
    c.anchor = at(centre_ + s.offset, inner_ > 0 ? (inner_ + radius_) / 2 : radius_ * 0.7, s.start + s.sweep / 2);
    c.args = {b.header.value_or(series_->name), formatTooltip(b.format.value_or("point.x : point.y"), tokens), 0,
              s.index, c.anchor};
    c.color = s.color;
    if (chart_.onTooltipRender) chart_.onTooltipRender(c.args);
    return c;
  }
  return std::nullopt;
}

}  // namespace chart
