/*
 * Lays out a funnel or pyramid once, in the constructor, then paints and hit-tests that layout.
 * Both constructors fill a Shape and call build(), which gathers the drawable points and their
 * sum, places the frame to learn the area left for the figure, stacks the segments and places
 * their labels last, each step needing the ones before. The figure is painted from marks_, where
 * thin segments are merged, while labels, hits and tooltips work on segments_. series_ points at
 * the chart's own series, which must therefore outlive the scene.
 */
#include "funnel/funnel_scene.h"

#include <chart/format/format.h>

#include <cmath>

#include "core/draw.h"
#include "interaction/tooltip_painter.h"

namespace chart {
namespace {

// Strings pass unchanged, numbers and dates follow the locale, and a date loses its time of day. A
// value of another kind gives empty text.
QString funnelXText(const XValue& x, const QLocale& locale) {
  if (const auto* s = std::get_if<QString>(&x)) return *s;
  if (const auto* d = std::get_if<double>(&x)) return locale.toString(*d);
  if (const auto* t = std::get_if<QDateTime>(&x)) return locale.toString(t->date(), QLocale::ShortFormat);
  return {};
}

// The shoelace formula: the modulo joins the last point to the first, and the absolute value makes
// the winding irrelevant. A 2 by 3 rectangle sums to 12 and gives 6; an empty polygon gives 0.
double areaOf(const QPolygonF& poly) {
  double twice = 0;
  for (qsizetype i = 0; i < poly.size(); ++i) {
    const QPointF& a = poly[i];
    const QPointF& b = poly[(i + 1) % poly.size()];
    twice += a.x() * b.y() - b.x() * a.y();
  }
  return std::abs(twice) / 2;
}

}  // namespace

FunnelScene::FunnelScene(const FunnelChart& chart, const QRectF& bounds, const Theme& theme, const Runtime* runtime)
    : theme_(theme), locale_(chart.locale.value_or(QLocale())), bounds_(bounds) {
  const FunnelSeries& s = chart.series;
  build(chart,
        {s.height, s.width, s.neckWidth, s.neckHeight, s.gapRatio, s.explode, s.explodeIndex, s.explodeOffset, false},
        runtime);
}

FunnelScene::FunnelScene(const PyramidChart& chart, const QRectF& bounds, const Theme& theme, const Runtime* runtime)
    : theme_(theme), locale_(chart.locale.value_or(QLocale())), bounds_(bounds) {
  const PyramidSeries& s = chart.series;
  // The neck lengths just fill their places in Shape: with pyramid set, widthAt() and shapeOf() do
  // not read neckWidth_ or neckTop_.
  build(chart, {s.height, s.width, "0", "0", s.gapRatio, s.explode, s.explodeIndex, s.explodeOffset, true}, runtime);
}

// Runs clockwise from the top left. A run takes its explode shift from `first`, the lowest
// segment, so the segments merged into it move together.
QPolygonF FunnelScene::shapeOf(const Segment& first, const Segment& last) const {
  const double top = last.top, bottom = first.bottom;
  const double cx = figure_.center().x() + first.shift;
  const auto edge = [&](double y, double side) { return QPointF(cx + side * widthAt(y) / 2, y); };
  // A segment that crosses the top of the neck needs a corner there on each side, six points in
  // all; with four, its sides would run straight past the bend.
  const bool neck = !pyramid_ && top < neckTop_ && bottom > neckTop_;
  QPolygonF poly;
  poly << edge(top, -1) << edge(top, 1);
  if (neck) poly << edge(neckTop_, 1);
  poly << edge(bottom, 1) << edge(bottom, -1);
  if (neck) poly << edge(neckTop_, -1);
  return poly;
}

// A pyramid widens evenly from a point at the top. A funnel narrows from full width to the neck's
// and keeps that below neckTop_: 200 wide with a neck of 40 starting 80 down, it is 200 - 160 *
// 0.5 = 120 wide at 40 down. The qMax() calls keep a figure without height from dividing by zero.
double FunnelScene::widthAt(double y) const {
  if (pyramid_) return figure_.width() * qBound(0.0, (y - figure_.top()) / qMax(1.0, figure_.height()), 1.0);
  if (y >= neckTop_) return neckWidth_;
  const double t = qBound(0.0, (y - figure_.top()) / qMax(1.0, neckTop_ - figure_.top()), 1.0);
  return figure_.width() - (figure_.width() - neckWidth_) * t;
}

template <class Chart>
void FunnelScene::build(const Chart& chart, const Shape& shape, const Runtime* runtime) {
  const auto& s = chart.series;
  series_ = &s;
  seriesName_ = s.name;
  pyramid_ = shape.pyramid;
  background_ = chart.backgroundColor;
  onTooltipRender_ = chart.onTooltipRender;
  frame_.setRightToLeft(chart.direction.value_or(locale_.textDirection()) == Qt::RightToLeft);
  // Set only when a selection behaviour exists, which lets paint() read unselectedOpacity through
  // it without another check.
  if (s.selectionBehavior && s.selectionBehavior->enable) selected_ = s.selectionBehavior->selected();
  // Without an entry for this series in the runtime, animate_ stays false and the figure appears
  // complete at once.
  if (runtime) {
    const auto it = runtime->series.constFind(Runtime::seriesId(s.key, 0));
    if (it != runtime->series.constEnd()) start_ = it->firstShown, animate_ = s.animationDuration > 0;
  }
  const int n = s.data.size();
  std::vector<double> ys(size_t(qMax(0, n)));
  // The bulk reader fills all values in one call. Otherwise they are read one by one, a missing
  // value becoming NaN, which is skipped below.
  if (s.data.yNumbers) s.data.yNumbers(0, n, ys.data());
  else
    for (int i = 0; i < n; ++i) ys[size_t(i)] = s.data.y ? s.data.y(i).value_or(NAN) : NAN;
  // At least 1, so that the modulo below is defined; with an empty palette, value() then yields
  // grey.
  const int paletteSize = qMax(1, int(chart.palette.size()));
  std::vector<LegendItem> items;
  for (int i = 0; i < n; ++i) {
    const auto own = s.data.color ? s.data.color(i) : std::nullopt;
    // Picked by the point's own index, not its place among the shown ones, so hiding a point does
    // not recolour the others.
    const QColor color = own ? *own : chart.palette.value(i % paletteSize, Qt::gray);
    const bool hidden = runtime && runtime->hiddenPoints.contains(i);
    // Done before the point can be skipped: hidden, zero and missing points keep their legend
    // entry.
    if (chart.legend.visible && s.visibleInLegend)
      items.push_back({funnelXText(s.data.x ? s.data.x(i) : XValue(), locale_),
                       color,
                       pyramid_ ? SeriesType::Pyramid : SeriesType::Funnel,
                       s.legendIcon,
                       s.marker,
                       hidden,
                       {0, i}});
    const double y = ys[size_t(i)];
    // Only positive finite values become segments, so sum_ is above zero whenever there is one.
    if (!std::isfinite(y) || y <= 0 || hidden || !s.visible) continue;
    Segment seg;
    seg.index = i;
    seg.value = y;
    seg.color = color;
    if (s.dataLabel.visible) {
      const auto label = s.data.label ? s.data.label(i) : std::nullopt;
      DataLabelArgs args{label ? *label : format::decimals(y, 3, locale_), 0, i};
      // The callback may rewrite the text; if it leaves it empty, placeLabels() passes the segment
      // over.
      if (chart.onDataLabelRender) chart.onDataLabelRender(args);
      seg.label = args.text;
    }
    // Counts shown points alone, so hiding one makes the rest grow to fill the figure and raises
    // their percentages.
    sum_ += y;
    segments_.push_back(std::move(seg));
  }
  // Must come before area() is read: the title and legend take their room first.
  frame_.place(bounds_, chart.margin, chart.title, chart.legend, std::move(items), LegendPosition::Bottom);
  const QRectF area = frame_.area();
  labelFont_ = draw::font(s.dataLabel.textStyle, 12);
  const double h = draw::length(shape.height, area.height(), area.height() * 0.8);
  const double w = draw::length(shape.width, area.width(), area.width() * 0.8);
  figure_ = QRectF(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
  neckWidth_ = draw::length(shape.neckWidth, w, w * 0.2);
  neckTop_ = figure_.bottom() - draw::length(shape.neckHeight, h, h * 0.2);

  // From the bottom up: the first point lowest.
  const int count = int(segments_.size());
  // The gaps share at most 0.9 of the height, leaving something for the segments. With h = 300, a
  // ratio of 0.1 and values 1, 2, 3, 4, the gaps take 30, or 10 each, and the segments 27, 54, 81
  // and 108 of the remaining 270.
  const double gaps = count > 1 ? qBound(0.0, shape.gapRatio, 0.9) * h : 0;
  const double gap = count > 1 ? gaps / (count - 1) : 0;
  // A point exploded at run time takes precedence over the series' explodeIndex; either has an
  // effect only while explode is on.
  const int exploded = runtime && runtime->explodedPoint ? *runtime->explodedPoint : shape.explodeIndex;
  const double explode = draw::length(shape.explodeOffset, w, w * 0.1);
  double bottom = figure_.bottom();
  for (Segment& seg : segments_) {
    const double height = sum_ > 0 ? (h - gaps) * seg.value / sum_ : 0;
    seg.bottom = bottom;
    seg.top = bottom - height;
    bottom = seg.top - gap;
    seg.shift = shape.explode && seg.index == exploded ? explode : 0;
  }
  // Segments thinner than a pixel merge with the ones above them.
  for (int i = 0; i < count;) {
    // The run grows until it spans a pixel or the segments end: three of 0.4 without gaps reach
    // 0.4, 0.8, then 1.2 and become one mark. The segment that completes the pixel belongs to the
    // run, and the next mark starts after it.
    int j = i;
    while (segments_[size_t(i)].bottom - segments_[size_t(j)].top < 1 && j + 1 < count) ++j;
    marks_.push_back(shapeOf(segments_[size_t(i)], segments_[size_t(j)]));
    markSegment_.push_back(i);
    i = j + 1;
  }
  placeLabels();
}

bool FunnelScene::fits(const QRectF& box, const Segment& seg) const {
  // The figure's width runs one way from top to bottom, so a box whose corners lie on the
  // segment lies wholly on it.
  const QPolygonF shape = shapeOf(seg, seg);
  for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
    if (!shape.containsPoint(corner, Qt::OddEvenFill)) return false;
  return true;
}

// Starts each label centred on its segment, sends those that cannot stay to placeBeside(), then
// finds what lies under the ones left inside.
void FunnelScene::placeLabels() {
  const DataLabelSettings& dl = series_->dataLabel;
  if (!dl.visible) return;
  const bool outside = dl.position == LabelPosition::Outside;
  // An inside label stands wholly on its own segment; one that does not fit there moves out beside
  // it with a connector, unless the client asked for labels not to be moved.
  const bool movable = dl.intersectAction != IntersectAction::None;
  std::vector<Segment*> beside;  // bottom up, as the segments run
  for (Segment& seg : segments_) {
    if (seg.label.isEmpty()) continue;
    // Leaves 3 pixels of padding at each side and 1 above and below.
    const QSizeF size = draw::textSize(labelFont_, seg.label) + QSizeF(6, 2);
    const double mid = (seg.top + seg.bottom) / 2;
    QRectF box(QPointF(figure_.center().x() + seg.shift, mid) - QPointF(size.width() / 2, size.height() / 2), size);
    seg.labelRect = box;
    if (!outside && (!movable || fits(box, seg))) {
      seg.labelShown = true;
      continue;
    }
    // Tells a label pushed out of its segment from one asked to be outside: placeBeside() puts the
    // two in different columns.
    seg.labelMovedOut = !outside;
    beside.push_back(&seg);
  }
  placeBeside(beside);
  // An inside label left where it is may spill onto its neighbours or the background: where any
  // of it lands on the background it contrasts with that, else with the segment that covers most of it.
  const QColor background = background_ && background_->alpha() ? *background_ : theme_.background;
  for (Segment& seg : segments_) {
    if (!seg.labelShown || outside || seg.labelMovedOut) continue;
    const QPolygonF box(seg.labelRect);
    double covered = 0, most = 0;
    seg.under = seg.color;
    for (const Segment& other : segments_) {
      // The outlines include the explode shift, so a label over a shifted segment is measured
      // where that segment is drawn.
      const double a = areaOf(shapeOf(other, other).intersected(box));
      covered += a;
      if (a > most) most = a, seg.under = other.color;
    }
    // Up to a tenth of the box may lie off the segments before the background decides: for a 40 by
    // 16 box, 640 square pixels, that is 64.
    if (seg.labelRect.width() * seg.labelRect.height() - covered > 0.1 * seg.labelRect.width() * seg.labelRect.height())
      seg.under = background;
  }
}

// Settles the rows first and the sides second, because how far out a moved label must stand
// depends on the figure's width at its final rows. A label dropped here keeps labelShown false and
// is not painted.
void FunnelScene::placeBeside(const std::vector<Segment*>& beside) {
  const DataLabelSettings& dl = series_->dataLabel;
  const QRectF area = frame_.area();
  // In a column, in the segments' order: a label moves up past the one below it (shift) or is
  // dropped (hide); the column then comes back down within the chart's area where it rose past it.
  std::vector<Segment*> shown;
  for (Segment* seg : beside) {
    QRectF& box = seg->labelRect;
    bool hidden = false;
    for (const Segment* other : shown) {
      if (!other->labelRect.intersects(box)) continue;
      if (dl.intersectAction == IntersectAction::Hide) hidden = true;
      // Leaves a pixel between them: with the lower label's top at 100, this one's bottom goes to
      // 99. Later labels are then compared with the moved box.
      if (dl.intersectAction == IntersectAction::Shift) box.moveBottom(other->labelRect.top() - 1);
    }
    if (!hidden) shown.push_back(seg);
  }
  // Walks from the top label down, pushing each below the previous one. With the area's top at 0,
  // boxes 18 high at -10 and 9 go to 0 and 19. Labels asked to be outside are not pushed.
  double floor = area.top();
  for (auto seg = shown.rbegin(); seg != shown.rend(); ++seg) {
    QRectF& box = (*seg)->labelRect;
    if ((*seg)->labelMovedOut && box.top() < floor) box.moveTop(floor);
    floor = box.bottom() + 1;
  }
  // Across: the samples' outside labels stand in one column past the figure; a label moved out
  // stands just past the figure's edge over the rows its connector and its box take up, on the
  // left where the right has no room. Its connector runs from its own segment's edge to its side.
  const double gap = 20;
  for (Segment* seg : shown) {
    QRectF& box = seg->labelRect;
    const double mid = (seg->top + seg->bottom) / 2;
    const double cx = figure_.center().x() + seg->shift;
    const double top = qMin(mid, box.top()), bottom = qMax(mid, box.bottom());
    // The width changes one way between top and bottom, so the wider of the two ends clears the
    // figure on all rows between.
    const double half = qMax(widthAt(top), widthAt(bottom)) / 2;
    bool right = true;
    box.moveLeft(seg->labelMovedOut ? cx + half + gap : figure_.right() + gap);
    // Goes left only if it fits there, else stays on the right. With cx = 150, half = 60 and a box
    // 70 wide, the right side would span 230 to 300; in an area from 0 to 280 it moves to 0 to 70.
    if (seg->labelMovedOut && box.right() > area.right() && cx - half - gap - box.width() >= area.left()) {
      box.moveRight(cx - half - gap);
      right = false;
    }
    const double side = right ? 1 : -1;
    // Uses the width at the segment's own middle, not `half`, so the connector touches the segment
    // even where the label was pushed to other rows.
    seg->edge = QPointF(cx + side * widthAt(mid) / 2, mid);
    seg->end = QPointF(right ? box.left() : box.right(), box.center().y());
    seg->labelShown = true;
  }
}

// The first frame drawn already shows the first step (a frame's worth) of the reveal.
double FunnelScene::progressAt(qint64 now) const {
  if (!animate_) return 1;
  const double p = progress(now, start_, series_->animationDelay, series_->animationDuration);
  // Until the delay has passed nothing is forced. After it, 800 ms gives at least 16 / 800 = 0.02,
  // and a duration under 16 ms completes at once.
  return now < start_ + series_->animationDelay ? p : qMax(p, qMin(1.0, 16.0 / qMax(1, series_->animationDuration)));
}

void FunnelScene::paint(QPainter& p, qint64 now) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (background_) p.fillRect(bounds_, *background_);
  const double prog = progressAt(now);
  if (series_) {
    const QPen border = series_->borderWidth > 0 && series_->borderColor.alpha()
                            ? QPen(series_->borderColor, series_->borderWidth)
                            : QPen(Qt::NoPen);
    // An inner save, so that the restore after the marks drops the reveal's clip and the labels
    // and legend are drawn in full.
    p.save();
    // First show: the figure is revealed from the bottom up.
    if (prog < 1)
      p.setClipRect(
          QRectF(bounds_.left(), figure_.bottom() - figure_.height() * prog, bounds_.width(), bounds_.height()));
    for (size_t m = 0; m < marks_.size(); ++m) {
      // A merged mark takes its colour and its dimming from its lowest segment.
      const Segment& s = segments_[size_t(markSegment_[m])];
      const bool dimmed = selected_ && selected_->point != s.index;
      p.setPen(border);
      p.setBrush(
          draw::withAlpha(s.color, series_->opacity * (dimmed ? series_->selectionBehavior->unselectedOpacity : 1)));
      p.drawPolygon(marks_[m]);
    }
    p.restore();
    const DataLabelSettings& dl = series_->dataLabel;
    // Labels wait for the end of the reveal, since the clip no longer holds them back.
    if (prog >= 1) {
      const bool outside = dl.position == LabelPosition::Outside;
      const QColor page = background_ && background_->alpha() ? *background_ : theme_.background;
      const QColor pageInk = draw::inkOr(theme_.text, page);
      for (const Segment& s : segments_) {
        if (!s.labelShown) continue;
        const bool beside = outside || s.labelMovedOut;
        if (beside) {
          p.setPen(QPen(dl.connector.color.value_or(s.color), dl.connector.width));
          p.drawLine(s.edge, s.end);
        }
        // The series colour wins over the label's own fill; with neither, the text stands directly
        // on what lies below.
        const std::optional<QColor> bg = dl.useSeriesColor ? std::optional<QColor>(s.color) : dl.color;
        if (bg) {
          p.setPen(Qt::NoPen);
          p.setBrush(*bg);
          p.drawRoundedRect(s.labelRect, 3, 3);
        }
        // The pie's rule: black or white by luminance, one ink for labels on the page, and the
        // client's colour where it reads on what lies under it.
        const QColor under = bg ? *bg : beside ? page : s.under;
        const QColor ink = bg || !beside ? draw::inkOn(under) : pageInk;
        draw::text(p, labelFont_, draw::labelInk(dl.textStyle.color, under, ink), s.labelRect.center(), s.label);
      }
    }
  }
  frame_.paint(p, theme_, legendScroll);
  p.restore();
}

// Tests each segment's own outline, so one merged into a thin mark can still be hit. The row check
// comes first and spares building outlines for the other segments.
std::optional<PointRef> FunnelScene::hitPoint(QPointF position) const {
  for (const Segment& s : segments_)
    if (position.y() >= s.top && position.y() <= s.bottom && shapeOf(s, s).containsPoint(position, Qt::OddEvenFill))
      return PointRef{0, s.index};
  return std::nullopt;
}

// Gives nothing when tooltips are off or the point has no segment, as when it is hidden or zero.
std::optional<TooltipContent> FunnelScene::tooltip(PointRef ref, const TooltipBehavior& b) const {
  if (!series_ || !series_->enableTooltip) return std::nullopt;
  for (const Segment& s : segments_) {
    if (s.index != ref.point) continue;
    const QString x = funnelXText(series_->data.x ? series_->data.x(s.index) : XValue(), locale_);
    // The percentage is the share of the shown points: 3 among 1, 2, 3 and 4 gives 30.
    const QHash<QString, QString> tokens{{"point.x", x},
                                         {"point.y", format::decimals(s.value, b.decimalPlaces, locale_)},
                                         {"point.percentage", format::decimals(s.value / sum_ * 100, 2, locale_)},
                                         {"series.name", seriesName_}};
    TooltipContent c;
    c.anchor = QPointF(figure_.center().x() + s.shift, (s.top + s.bottom) / 2);
    c.args = {b.header.value_or(seriesName_), formatTooltip(b.format.value_or("point.x : point.y"), tokens), 0, s.index,
              c.anchor};
    c.color = s.color;
    // Runs after the arguments are filled in, so its changes are part of the returned content.
    if (onTooltipRender_) onTooltipRender_(c.args);
    return c;
  }
  return std::nullopt;
}

}  // namespace chart
