#include "axis/axis_scale.h"

#include <chart/format/format.h>

#include <QFontMetricsF>
#include <QtMath>

#include "core/draw.h"
#include "core/text_cache.h"

#include <cmath>
#include <utility>

namespace chart {
namespace {

constexpr double kDay = 86400000.0;

int decimalsOf(double interval) {
  int d = 0;
  while (d < 8 && std::abs(interval * std::pow(10, d) - std::round(interval * std::pow(10, d))) > 1e-6) ++d;
  return d;
}

double unitMs(DateIntervalType t) {
  switch (t) {
    case DateIntervalType::Years: return 365.25 * kDay;
    case DateIntervalType::Months: return 30.44 * kDay;
    case DateIntervalType::Days: return kDay;
    case DateIntervalType::Hours: return 3600000.0;
    case DateIntervalType::Minutes: return 60000.0;
    case DateIntervalType::Milliseconds: return 1.0;
    default: return 1000.0;
  }
}

QDateTime addUnits(const QDateTime& t, DateIntervalType type, int n) {
  switch (type) {
    case DateIntervalType::Years: return t.addYears(n);
    case DateIntervalType::Months: return t.addMonths(n);
    case DateIntervalType::Days: return t.addDays(n);
    case DateIntervalType::Hours: return t.addSecs(3600LL * n);
    case DateIntervalType::Minutes: return t.addSecs(60LL * n);
    case DateIntervalType::Milliseconds: return t.addMSecs(n);
    default: return t.addSecs(n);
  }
}

// The start of the unit that holds t (1 January, the 1st of the month, midnight, ...).
QDateTime floorTo(const QDateTime& t, DateIntervalType type) {
  const QDate d = t.date();
  const QTime tm = t.time();
  switch (type) {
    case DateIntervalType::Years: return QDateTime(QDate(d.year(), 1, 1), {}, t.timeSpec());
    case DateIntervalType::Months: return QDateTime(QDate(d.year(), d.month(), 1), {}, t.timeSpec());
    case DateIntervalType::Days: return QDateTime(d, {}, t.timeSpec());
    case DateIntervalType::Hours: return QDateTime(d, QTime(tm.hour(), 0), t.timeSpec());
    case DateIntervalType::Minutes: return QDateTime(d, QTime(tm.hour(), tm.minute()), t.timeSpec());
    case DateIntervalType::Milliseconds: return t;
    default: return QDateTime(d, QTime(tm.hour(), tm.minute(), tm.second()), t.timeSpec());
  }
}

QString skeletonFor(DateIntervalType t) {
  switch (t) {
    case DateIntervalType::Years: return "y";
    case DateIntervalType::Months: return "yMMM";
    case DateIntervalType::Days: return "MMMd";
    case DateIntervalType::Seconds: return "jms";
    case DateIntervalType::Milliseconds: return "jmsSSS";
    default: return "jm";
  }
}

}  // namespace

double AxisScale::niceInterval(double range, double desiredCount) {
  if (!(range > 0)) return 1;
  const double raw = range / qMax(1.0, desiredCount);
  const double mag = std::pow(10, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * mag * (1 + 1e-9)) return m * mag;
  return 10 * mag;
}

void AxisScale::build(const Axis& axis, const AxisData& data, double length, bool valueAxis, const QLocale& locale,
                      const ScaleLayout& layout) {
  axis_ = axis;
  locale_ = locale;
  length_ = length;
  log_ = axis.kind == AxisKind::Logarithmic;
  lnBase_ = std::log(axis.logBase > 1 ? axis.logBase : 10.0);
  wantedOrigin_ = layout.origin;
  texts_ = layout.texts;
  widened_.reset();
  widenedDateStep_ = 0;
  buildKind(data, length, valueAxis);
  // An automatic interval steps up to the next wider one rather than leave labels to be hidden
  // one by one; hiding stays for what still collides.
  const bool automatic =
      !(axis.interval && *axis.interval > 0) &&
      (axis.kind == AxisKind::Numeric || axis.kind == AxisKind::DateTime || axis.kind == AxisKind::Category) &&
      axis.labelIntersectAction == AxisLabelIntersectAction::Hide;
  if (layout.horizontal && automatic)
    for (int i = 0; i < 24 && labelsCollide(*layout.horizontal) && widenInterval(); ++i)
      buildKind(data, length, valueAxis);
  if (log_ && axis.minorTicksPerInterval > 0) {
    // Between two powers, at equal steps of value (closer together towards the higher power).
    for (size_t i = 0; i + 1 < major_.size(); ++i) {
      const double step = (major_[i + 1] - major_[i]) / (axis.minorTicksPerInterval + 1);
      for (int k = 1; k <= axis.minorTicksPerInterval; ++k) minor_.push_back(major_[i] + k * step);
    }
  } else if (axis.minorTicksPerInterval > 0 && major_.size() > 1) {
    const double step = (major_[1] - major_[0]) / (axis.minorTicksPerInterval + 1);
    for (size_t i = 0; i + 1 < major_.size(); ++i)
      for (int k = 1; k <= axis.minorTicksPerInterval; ++k) minor_.push_back(major_[i] + k * step);
  }
}

void AxisScale::buildKind(const AxisData& data, double length, bool valueAxis) {
  labels_.clear();
  major_.clear();
  minor_.clear();
  switch (axis_.kind) {
    case AxisKind::Category: buildCategory(data); break;
    case AxisKind::DateTime: buildDateTime(data, length); break;
    case AxisKind::Logarithmic: buildLogarithmic(data, length); break;
    case AxisKind::DateTimeCategory: buildDateTimeCategory(data); break;
    default: buildNumeric(data, length, valueAxis); break;
  }
  actualMin_ = min_, actualMax_ = max_;
  scalePx();
  styleLabels();
}

bool AxisScale::labelsCollide(bool horizontal) const {
  if (labels_.size() < 2 || !(max_ > min_) || length_ <= 0) return false;
  const double rad = qDegreesToRadians(axis_.labelRotation), c = std::abs(std::cos(rad)), sn = std::abs(std::sin(rad));
  const auto along = [&](const AxisLabel& l) {
    const QSizeF& o = l.size;
    return horizontal ? o.width() * c + o.height() * sn : o.width() * sn + o.height() * c;
  };
  const double perUnit = length_ / (max_ - min_);
  // Where a label lies along the axis; an end label the axis shifts inward lies within it.
  const bool shift = axis_.edgeLabelPlacement == EdgeLabelPlacement::Shift;
  const auto span = [&](const AxisLabel& l) {
    const double c = (l.value - min_) * perUnit, half = along(l) / 2;
    double lo = c - half, hi = c + half;
    if (shift && lo < 0) hi -= lo, lo = 0;
    else if (shift && hi > length_) lo -= hi - length_, hi = length_;
    return std::pair(lo, hi);
  };
  for (std::size_t i = 1; i < labels_.size(); ++i) {
    const auto [aLo, aHi] = span(labels_[i - 1]);
    const auto [bLo, bHi] = span(labels_[i]);
    if (qMax(aLo, bLo) - qMin(aHi, bHi) < kAxisLabelSpacing) return true;
  }
  return false;
}

bool AxisScale::widenInterval() {
  // Categories: every second, third, ... name, counted from the first.
  if (axis_.kind == AxisKind::Category) {
    widened_ = interval_ + 1;
    return *widened_ < double(categories_.size());
  }
  if (axis_.kind == AxisKind::Numeric) {
    const double mag = std::pow(10, std::floor(std::log10(interval_) + 1e-9)), m = interval_ / mag;
    widened_ = (m < 1.5 ? 2 : m < 3.5 ? 5 : 10) * mag;
    return std::isfinite(*widened_) && *widened_ < (max_ - min_) * 2;
  }
  // Dates: the regular steps of each unit, then the next unit where the axis chose the unit.
  const int step = int(std::lround(interval_ / unitMs(dateType_)));
  std::vector<int> steps;
  DateIntervalType coarser = dateType_;
  switch (dateType_) {
    case DateIntervalType::Years: steps = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}; break;
    case DateIntervalType::Months: steps = {1, 2, 3, 6}, coarser = DateIntervalType::Years; break;
    case DateIntervalType::Days: steps = {1, 2, 7, 14}, coarser = DateIntervalType::Months; break;
    case DateIntervalType::Hours: steps = {1, 2, 3, 6, 12}, coarser = DateIntervalType::Days; break;
    case DateIntervalType::Minutes: steps = {1, 2, 5, 10, 15, 30}, coarser = DateIntervalType::Hours; break;
    case DateIntervalType::Seconds: steps = {1, 2, 5, 10, 15, 30}, coarser = DateIntervalType::Minutes; break;
    default: steps = {1, 2, 5, 10, 20, 50, 100, 200, 500}, coarser = DateIntervalType::Seconds; break;
  }
  for (int s : steps)
    if (s > step) {
      widenedDateType_ = dateType_, widenedDateStep_ = s;
      return true;
    }
  if (axis_.intervalType == DateIntervalType::Auto && coarser != dateType_) {
    widenedDateType_ = coarser, widenedDateStep_ = 1;
    return (max_ - min_) / unitMs(coarser) >= 1;
  }
  if (axis_.intervalType != DateIntervalType::Auto && step < 100000) {
    widenedDateType_ = dateType_, widenedDateStep_ = step * 2;
    return true;
  }
  return false;
}

void AxisScale::buildNumeric(const AxisData& data, double length, bool valueAxis) {
  double lo = data.any ? data.min : 0, hi = data.any ? data.max : 5;
  RangePadding padding = axis_.rangePadding;
  if (padding == RangePadding::Auto) padding = valueAxis ? RangePadding::Normal : RangePadding::None;
  if (padding == RangePadding::Normal) {
    if (lo > 0 && lo < hi * 5 / 6) lo = 0;
    if (hi < 0 && hi > lo * 5 / 6) hi = 0;
  }
  if (lo == hi) lo = lo > 0 ? 0 : lo - 1, hi = hi < 0 ? 0 : hi + 1;
  if (data.slot > 0 && !valueAxis) lo -= data.slot / 2, hi += data.slot / 2;
  if (axis_.minimum) lo = *axis_.minimum;
  if (axis_.maximum) hi = *axis_.maximum;
  if (hi <= lo) hi = lo + 1;
  const double desired = qMax(1.0, length / 100 * axis_.maximumLabels);
  const bool automatic = !(axis_.interval && *axis_.interval > 0);
  interval_ = !automatic ? *axis_.interval : widened_ ? *widened_ : niceInterval(hi - lo, desired);
  // Whole numbers on x (years, counts) are labelled by whole steps.
  if (automatic && !valueAxis && data.any && data.whole && interval_ < 1) interval_ = 1;
  const double dataHi = hi;
  if (padding == RangePadding::Normal || padding == RangePadding::Round || padding == RangePadding::Additional) {
    if (!axis_.minimum) lo = std::floor(lo / interval_ + 1e-9) * interval_;
    if (!axis_.maximum) {
      hi = std::ceil(hi / interval_ - 1e-9) * interval_;
      if ((padding == RangePadding::Normal && hi == dataHi && hi > 0 && data.any) ||
          padding == RangePadding::Additional)
        hi += interval_;
    }
    if (padding == RangePadding::Additional && !axis_.minimum) lo -= interval_;
  }
  min_ = lo, max_ = hi;
  // Labels at the interval's steps from the axis' minimum (else from zero); at most 1000 in case
  // a tiny interval was given.
  origin_ = wantedOrigin_.value_or(axis_.minimum.value_or(0));
  const format::Decimals plain(qMax(decimalsOf(interval_), decimalsOf(origin_)), locale_);
  const double first = std::ceil((lo - origin_) / interval_ - 1e-9);
  for (int i = 0; i < 1000; ++i) {
    double v = origin_ + (first + i) * interval_;
    if (v > hi + interval_ * 1e-9) break;
    if (std::abs(v) < interval_ * 1e-9) v = 0;
    major_.push_back(v);
    labels_.push_back({v, finish(numberText(v, plain), v), {}, true, {}, {}, {}, 0, 0, {}});
  }
  // The compact form keeps two digits: where that makes neighbours read alike (1.15M and 1.25M
  // both "1.2M"), every label takes as many digits as tells them apart.
  if (axis_.notation == NumberNotation::Plain || !axis_.numberFormat.isEmpty()) return;
  const auto alike = [this] {
    for (std::size_t i = 1; i < labels_.size(); ++i)
      if (labels_[i].text == labels_[i - 1].text) return true;
    return false;
  };
  for (int digits = 3; digits <= 15 && alike(); ++digits)
    for (AxisLabel& l : labels_)
      l.text =
          finish(format::compact(l.value, axis_.notation == NumberNotation::CompactLong, locale_, digits), l.value);
}

void AxisScale::buildCategory(const AxisData& data) {
  categories_ = data.categories;
  const int n = qMax(1, int(categories_.size()));
  // On ticks: the first and last category stand at the ends of the axis.
  const bool onTicks = axis_.labelPlacement == LabelPlacement::OnTicks;
  min_ = axis_.minimum.value_or(onTicks && n > 1 ? 0 : -0.5);
  max_ = axis_.maximum.value_or(onTicks && n > 1 ? n - 1 : n - 0.5);
  interval_ = axis_.interval.value_or(widened_.value_or(1));
  if (interval_ < 1) interval_ = 1;
  for (int i = 0; i < categories_.size(); i += int(interval_)) {
    if (i < min_ || i > max_) continue;
    labels_.push_back({double(i), finish(categories_[i], i), {}, true, {}, {}, {}, 0, 0, {}});
  }
  if (onTicks) {
    for (int i = 0; i < n; ++i) major_.push_back(i);
  } else {
    for (int i = 0; i <= n; ++i) major_.push_back(i - 0.5);
  }
}

void AxisScale::buildDateTime(const AxisData& data, double length) {
  double lo = axis_.minimum.value_or(data.any ? data.min : 0);
  double hi = axis_.maximum.value_or(data.any ? data.max : kDay);
  if (data.slot > 0 && !axis_.minimum) lo -= data.slot / 2;
  if (data.slot > 0 && !axis_.maximum) hi += data.slot / 2;
  if (hi <= lo) lo -= kDay, hi += kDay;
  min_ = lo, max_ = hi;
  const double desired = qMax(1.0, length / 100 * axis_.maximumLabels);
  dateType_ = axis_.intervalType;
  if (dateType_ == DateIntervalType::Auto) {
    dateType_ = DateIntervalType::Seconds;
    for (auto t : {DateIntervalType::Years, DateIntervalType::Months, DateIntervalType::Days, DateIntervalType::Hours,
                   DateIntervalType::Minutes}) {
      if ((hi - lo) / unitMs(t) >= qMin(desired, 2.0)) {
        dateType_ = t;
        break;
      }
    }
  }
  int step = 1;
  if (widenedDateStep_ > 0) {
    dateType_ = widenedDateType_;
    step = widenedDateStep_;
  } else if (axis_.interval && *axis_.interval >= 1) {
    step = int(*axis_.interval);
  } else {
    step = qMax(1, int(niceInterval((hi - lo) / unitMs(dateType_), desired)));
    if (dateType_ == DateIntervalType::Months && step > 6) step = 12;
  }
  interval_ = step * unitMs(dateType_);
  // Labels step from the axis' minimum where it has one, else from the start of the unit that
  // holds the first date.
  const QDateTime origin = wantedOrigin_   ? QDateTime::fromMSecsSinceEpoch(qint64(*wantedOrigin_))
                           : axis_.minimum ? QDateTime::fromMSecsSinceEpoch(qint64(*axis_.minimum))
                                           : floorTo(QDateTime::fromMSecsSinceEpoch(qint64(lo)), dateType_);
  origin_ = double(origin.toMSecsSinceEpoch());
  const qint64 before = qint64(std::floor((lo - origin_) / interval_)) - 1;
  for (qint64 k = before, n = 0; n < 1000; ++k, ++n) {
    const QDateTime t = addUnits(origin, dateType_, int(k * step));
    const double v = double(t.toMSecsSinceEpoch());
    if (v > hi) break;
    if (v < lo) continue;
    major_.push_back(v);
    labels_.push_back({v, finish(valueText(v, 0), v), {}, true, {}, {}, {}, 0, 0, {}});
  }
}

void AxisScale::buildLogarithmic(const AxisData& data, double length) {
  const auto power = [&](double v) { return std::log(v) / lnBase_; };
  // Values of zero or less have no place on the axis: the data's positive part sets the range.
  double lo = data.any && data.min > 0 ? std::floor(power(data.min) + 1e-9) : 0;
  double hi = data.any && data.max > 0 ? std::ceil(power(data.max) - 1e-9) : lo + 1;
  if (axis_.minimum && *axis_.minimum > 0) lo = power(*axis_.minimum);
  if (axis_.maximum && *axis_.maximum > 0) hi = power(*axis_.maximum);
  if (hi <= lo) hi = lo + 1;
  min_ = lo, max_ = hi;
  const double desired = qMax(1.0, length / 100 * axis_.maximumLabels);
  interval_ = axis_.interval && *axis_.interval > 0 ? *axis_.interval : qMax(1.0, std::ceil((hi - lo) / desired));
  for (double k = std::ceil(lo - 1e-9); k <= hi + 1e-9; k += interval_) {
    const double v = std::pow(axis_.logBase, k);
    major_.push_back(v);
    // Plain digits ("1000000"): a label callback can read them back as a number.
    const int decimals = k < 0 ? int(std::ceil(-k * std::log10(axis_.logBase) - 1e-9)) : 0;
    labels_.push_back({v, finish(QString::number(v, 'f', decimals), v), {}, true, {}, {}, {}, 0, 0, {}});
  }
}

void AxisScale::buildDateTimeCategory(const AxisData& data) {
  const int n = qMax(1, int(data.slotDates.size()));
  min_ = axis_.minimum.value_or(-0.5);
  max_ = axis_.maximum.value_or(n - 0.5);
  interval_ = qMax(1.0, axis_.interval.value_or(1));
  dateType_ = axis_.intervalType == DateIntervalType::Auto ? DateIntervalType::Days : axis_.intervalType;
  categories_.clear();
  for (double ms : data.slotDates) categories_ << dateText(ms);
  for (int i = 0; i < categories_.size(); i += int(interval_))
    labels_.push_back({double(i), finish(categories_[i], i), {}, true, {}, {}, {}, 0, 0, {}});
  for (int i = 0; i <= n; ++i) major_.push_back(i - 0.5);
}

QString AxisScale::dateText(double ms) const {
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(qint64(ms));
  if (!axis_.datePattern.isEmpty()) return format::date(t, axis_.datePattern, false, locale_);
  const QString skeleton = !axis_.dateFormat.isEmpty()                ? axis_.dateFormat
                           : axis_.kind == AxisKind::DateTimeCategory ? QStringLiteral("yMMMd")
                                                                      : skeletonFor(dateType_);
  return format::date(t, skeleton, true, locale_);
}

QString AxisScale::numberText(double v, const format::Decimals& plain) const {
  if (!axis_.numberFormat.isEmpty()) return format::pattern(v, axis_.numberFormat, locale_);
  if (axis_.notation != NumberNotation::Plain)
    return format::compact(v, axis_.notation == NumberNotation::CompactLong, locale_);
  return plain(v);
}

QString AxisScale::finish(QString text, double) const { return format::applyTemplate(axis_.labelFormat, text); }

// The label callback's text and style, then each label's size as drawn: elided to the maximum
// width where the axis has one.
void AxisScale::styleLabels() {
  for (AxisLabel& l : labels_) {
    l.style = axis_.labelStyle;
    if (!axis_.onLabelRender) continue;
    AxisLabelArgs args{l.text, l.value, axis_.kind, axis_.name, axis_.labelStyle};
    axis_.onLabelRender(args);
    l.text = args.text;
    l.style = args.textStyle;
  }
  const QFont font = draw::font(axis_.labelStyle, 12);
  const QFontMetricsF metrics(font);
  const auto sameFont = [](const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.fontFamily == b.fontFamily && a.fontWeight == b.fontWeight &&
           a.italic == b.italic;
  };
  if (!sameFont(measuredStyle_, axis_.labelStyle)) measured_.clear(), measuredStyle_ = axis_.labelStyle;
  for (AxisLabel& l : labels_) {
    const bool own = !sameFont(l.style, axis_.labelStyle);
    const QFontMetricsF m = own ? QFontMetricsF(draw::font(l.style, 12)) : metrics;
    if (axis_.maximumLabelWidth && !l.text.contains(QLatin1Char('\n')))
      l.text = m.elidedText(l.text, Qt::ElideRight, *axis_.maximumLabelWidth);
    l.size = l.originalSize = own ? draw::textSize(m, l.text) : measure(font, m, l.text);
    l.original = l.text;
  }
}

QSizeF AxisScale::measure(const QFont& font, const QFontMetricsF& metrics, const QString& text) {
  if (texts_) return texts_->size(font, text);
  const auto known = measured_.constFind(text);
  if (known != measured_.constEnd()) return *known;
  // A handful of labels per build: the table stays small unless an axis is built very often.
  if (measured_.size() > 512) measured_.clear();
  return *measured_.insert(text, draw::textSize(metrics, text));
}

QString AxisScale::valueText(double v, int decimals) const {
  switch (axis_.kind) {
    case AxisKind::DateTimeCategory:
    case AxisKind::Category: {
      const int i = int(std::lround(v));
      return i >= 0 && i < categories_.size() ? categories_[i] : QString();
    }
    case AxisKind::DateTime: return dateText(v);
    default:
      return axis_.numberFormat.isEmpty() ? format::decimals(v, decimals, locale_)
                                          : format::pattern(v, axis_.numberFormat, locale_);
  }
}

bool AxisScale::sameAs(const AxisScale& other) const {
  if (min_ != other.min_ || max_ != other.max_ || interval_ != other.interval_ || categories_ != other.categories_ ||
      major_ != other.major_ || minor_ != other.minor_ || labels_.size() != other.labels_.size())
    return false;
  for (std::size_t i = 0; i < labels_.size(); ++i)
    if (labels_[i].value != other.labels_[i].value || labels_[i].text != other.labels_[i].text) return false;
  return true;
}

double AxisScale::dateUnitMs(DateIntervalType type) { return unitMs(type); }

void AxisScale::scalePx() {
  const double from = axis_.inversed ? pxTo_ : pxFrom_, to = axis_.inversed ? pxFrom_ : pxTo_;
  pxStart_ = from;
  pxPerUnit_ = (to - from) / (max_ - min_);
}

double AxisScale::fromPx(double px) const {
  const double t = axis_.inversed ? (px - pxTo_) / (pxFrom_ - pxTo_) : (px - pxFrom_) / (pxTo_ - pxFrom_);
  const double v = min_ + t * (max_ - min_);
  return log_ ? std::pow(axis_.logBase, v) : v;
}

void AxisScale::showRange(double from, double to) {
  if (!(to > from)) return;
  min_ = from, max_ = to;
  scalePx();
}

QString AxisScale::tooltipText(double v, int decimals) const {
  switch (axis_.kind) {
    case AxisKind::DateTimeCategory:
    case AxisKind::Category:
    case AxisKind::DateTime: return finish(valueText(v, decimals), v);
    default: return finish(numberText(v, format::Decimals(decimals, locale_)), v);
  }
}

}  // namespace chart
