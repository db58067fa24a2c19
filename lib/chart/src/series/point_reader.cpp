/*
 * Turns a series' mapped values into axis positions and points. Single reads and searches share
 * xOf, so a search compares the same x that a read gives, while place settles empty points for
 * read and readBlock alike. Reading with a list of new categories can extend the shared category
 * map; searching never does, so a series' categories must be read before they can be found.
 */
#include "series/point_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace chart {
namespace {

// Dates lose their time of day here, so two times on one day share a category.
QString categoryText(const XValue& x, const QLocale& locale) {
  if (const auto* s = std::get_if<QString>(&x)) return *s;
  if (const auto* d = std::get_if<double>(&x)) return locale.toString(*d);
  if (const auto* t = std::get_if<QDateTime>(&x)) return locale.toString(t->date(), QLocale::ShortFormat);
  return {};
}

}  // namespace

// The series and the category map are held by pointer and must outlive the reader; the locale is
// copied.
PointReader::PointReader(const CartesianSeries& series, AxisKind xKind, const QLocale& locale,
                         QHash<QString, int>& categories, bool byIndex)
    : series_(&series), xKind_(xKind), locale_(locale), categories_(&categories), byIndex_(byIndex) {}

double PointReader::xOf(const XValue& value, int index, QStringList* newCategories) const {
  if (xKind_ == AxisKind::DateTimeCategory) return index;
  if (xKind_ == AxisKind::Category && byIndex_) {
    if (newCategories) {
      while (newCategories->size() <= index) newCategories->append(QString());
      QString& slot = (*newCategories)[index];
      const QString text = categoryText(value, locale_);
      slot = slot.isEmpty() ? text : slot + QStringLiteral(", ") + text;
    }
    return index;
  }
  if (xKind_ == AxisKind::Category) {
    const QString text = categoryText(value, locale_);
    auto it = categories_->constFind(text);
    if (it == categories_->constEnd()) {
      // Without a list the map stays as it is, and NaN marks the category as unknown.
      if (!newCategories) return std::numeric_limits<double>::quiet_NaN();
      // The size before the insertion is the next free index: with three categories known, the new
      // one gets 3.
      it = categories_->insert(text, int(categories_->size()));
      newCategories->append(text);
    }
    return *it;
  }
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* t = std::get_if<QDateTime>(&value)) return double(t->toMSecsSinceEpoch());
  // Text on a numeric or time axis has no position of its own, so the point stands at its index.
  return index;
}

double PointReader::x(int index) const {
  const PointData& d = series_->data;
  return xOf(d.x ? d.x(index) : XValue(double(index)), index, nullptr);
}

// For x of 1, 3, 3, 5 and v 3 this gives 1; it gives count() when every x is below v.
int PointReader::lowerBound(double v) const {
  int at = 0, n = count();
  while (n > 0) {
    const int half = n / 2;
    if (x(at + half) < v) at += half + 1, n -= half + 1;
    else n = half;
  }
  return at;
}

// Equal values are stepped over too: 1, 3, 3, 5 with v 3 gives 3, so the two bounds enclose the
// equal points.
int PointReader::upperBound(double v) const {
  int at = 0, n = count();
  while (n > 0) {
    const int half = n / 2;
    if (x(at + half) <= v) at += half + 1, n -= half + 1;
    else n = half;
  }
  return at;
}

ReadPoint PointReader::read(int index, QStringList* newCategories) const {
  const PointData& d = series_->data;
  // A missing mapper and a missing value both become NaN, which place treats as empty.
  const std::optional<double> y = d.y ? d.y(index) : std::nullopt;
  ReadPoint p;
  place(xOf(d.x ? d.x(index) : XValue(double(index)), index, newCategories),
        y ? *y : std::numeric_limits<double>::quiet_NaN(), p);
  return p;
}

void PointReader::readBlock(int from, int count, ReadPoint* out, QStringList* newCategories) const {
  const PointData& d = series_->data;
  // Category axes need the text or the index, which plain numbers from the block form do not
  // carry.
  const bool blockX = d.xNumbers && xKind_ != AxisKind::Category && xKind_ != AxisKind::DateTimeCategory;
  if (!blockX || !d.yNumbers) {
    for (int k = 0; k < count; ++k) out[k] = read(from + k, newCategories);
    return;
  }
  // Fixed buffers avoid an allocation however long the block: 2500 points are read as 1024, 1024
  // and 452.
  constexpr int kChunk = 1024;
  double xs[kChunk], ys[kChunk];
  for (int at = 0; at < count; at += kChunk) {
    const int n = std::min(kChunk, count - at);
    d.xNumbers(from + at, n, xs);
    d.yNumbers(from + at, n, ys);
    for (int k = 0; k < n; ++k) place(xs[k], ys[k], out[at + k]);
  }
}

}  // namespace chart
