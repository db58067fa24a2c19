#pragma once

#include <QBrush>
#include <QDate>
#include <QVariant>
#include <chart/core/types.h>
#include <iterator>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace chart {

// Type-erased access to a client's list of records through its mappers. The series keeps the
// list alive only when it was bound through a shared pointer; otherwise the client keeps it.
struct PointData {
  std::function<int()> count;
  std::function<XValue(int)> x;
  std::function<std::optional<double>(int)> y;
  std::function<std::optional<QColor>(int)> color;
  std::function<std::optional<QString>(int)> label;
  // Further values of multi-value kinds (range, financial, bubble size, box values).
  std::function<std::optional<double>(int)> low;
  std::function<std::optional<double>(int)> high;
  std::function<std::optional<double>(int)> open;
  std::function<std::optional<double>(int)> close;
  std::function<std::optional<double>(int)> bubbleSize;
  std::function<std::vector<double>(int)> values;
  // Circular kinds: a point's own radius ("45%" of the series' radius, or logical pixels) and fill.
  std::function<std::optional<QString>(int)> radius;
  std::function<std::optional<QBrush>(int)> shader;
  // Waterfall: a point that shows the running total of the values before it.
  std::function<bool(int)> intermediateSum;
  std::function<bool(int)> totalSum;
  // The same x and y for a block of points in one call, where the mapper gives numbers (x
  // also dates, as milliseconds): out[k] is point from + k, NaN where y is missing, the
  // point's index where x is. Large series are read this way.
  std::function<void(int from, int count, double* out)> xNumbers;
  std::function<void(int from, int count, double* out)> yNumbers;
  // The value points are sorted by, where the series sorts.
  std::function<XValue(int)> sortKey;
  // Financial kinds: the traded volume (read by volume indicators).
  std::function<std::optional<double>(int)> volume;
  // low, high, open and close for a block of points, as yNumbers gives y (NaN where missing).
  std::function<void(int from, int count, double*out)> lowNumbers, highNumbers, openNumbers, closeNumbers;

  int size() const { return count ? count() : 0; }
};

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

inline XValue toX(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return v.toDate().startOfDay();
    default: break;
  }
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? XValue(d) : XValue(v.toString());
}
template <class T>
XValue toX(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? toX(*v) : XValue{};
  } else if constexpr (std::is_arithmetic_v<T>) {
    return double(v);
  } else if constexpr (std::is_same_v<T, QDate>) {
    return v.isValid() ? XValue(v.startOfDay()) : XValue{};
  } else if constexpr (std::is_same_v<T, QDateTime>) {
    return v.isValid() ? XValue(v) : XValue{};
  } else {
    return QString(v);
  }
}

// The number an x value stands for on a numeric or date axis, where the type makes it one.
template <class T>
constexpr bool kNumericX = std::is_arithmetic_v<T> || std::is_same_v<T, QDate> || std::is_same_v<T, QDateTime>;
template <class T>
double numberX(const T& v, int index) {
  if constexpr (IsOptional<T>::value) {
    return v ? numberX(*v, index) : double(index);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return double(v);
  } else if constexpr (std::is_same_v<T, QDate>) {
    return v.isValid() ? double(v.startOfDay().toMSecsSinceEpoch()) : double(index);
  } else {
    return v.isValid() ? double(v.toMSecsSinceEpoch()) : double(index);
  }
}
template <class T>
struct NumericX : std::bool_constant<kNumericX<T>> {};
template <class T>
struct NumericX<std::optional<T>> : std::bool_constant<kNumericX<T>> {};
// Numbers and number-like types (a class that converts to double).
template <class T>
struct NumericY : std::is_convertible<T, double> {};
template <class T>
struct NumericY<std::optional<T>> : std::is_convertible<T, double> {};
template <class T>
double numberY(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? double(*v) : std::numeric_limits<double>::quiet_NaN();
  } else {
    return double(v);
  }
}

inline std::optional<double> toY(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? std::optional<double>(d) : std::nullopt;
}
inline std::optional<double> toY(std::nullopt_t) { return std::nullopt; }
template <class T>
std::optional<double> toY(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? toY(*v) : std::nullopt;
  } else {
    static_assert(std::is_convertible_v<T, double>, "a y mapper returns a number, an optional number or a QVariant");
    return double(v);
  }
}
template <class T>
std::optional<QColor> toColor(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? std::optional<QColor>(QColor(*v)) : std::nullopt;
  } else {
    const QColor c(v);
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
  }
}
template <class T>
std::optional<QString> toLabel(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? std::optional<QString>(QString(*v)) : std::nullopt;
  } else {
    return QString(v);
  }
}
}  // namespace detail

// Sets the mappers of a series over one list: series.bind(points).x(...).y(...).
// A mapper is called as mapper(const Record&, int index).
template <class List>
class DataBinding {
 public:
  DataBinding(PointData& data, std::shared_ptr<const List> list) : data_(data), list_(std::move(list)) {
    data_.count = [l = list_] { return int(std::size(*l)); };
  }
  template <class M>
  DataBinding& x(M m) {
    data_.x = [l = list_, m](int i) { return detail::toX(m((*l)[i], i)); };
    using R = std::decay_t<decltype(m((*list_)[0], 0))>;
    data_.xNumbers = nullptr;
    if constexpr (detail::NumericX<R>::value) {
      data_.xNumbers = [l = list_, m](int from, int count, double* out) {
        for (int k = 0; k < count; ++k) out[k] = detail::numberX(m((*l)[from + k], from + k), from + k);
      };
    }
    return *this;
  }
  template <class M>
  DataBinding& y(M m) {
    data_.y = [l = list_, m](int i) { return detail::toY(m((*l)[i], i)); };
    using R = std::decay_t<decltype(m((*list_)[0], 0))>;
    data_.yNumbers = nullptr;
    if constexpr (detail::NumericY<R>::value) {
      data_.yNumbers = [l = list_, m](int from, int count, double* out) {
        for (int k = 0; k < count; ++k) out[k] = detail::numberY(m((*l)[from + k], from + k));
      };
    }
    return *this;
  }
  template <class M>
  DataBinding& color(M m) {
    data_.color = [l = list_, m](int i) { return detail::toColor(m((*l)[i], i)); };
    return *this;
  }
  template <class M>
  DataBinding& low(M m) {
    return numbers(data_.lowNumbers, m).value(data_.low, m);
  }
  template <class M>
  DataBinding& high(M m) {
    return numbers(data_.highNumbers, m).value(data_.high, m);
  }
  template <class M>
  DataBinding& open(M m) {
    return numbers(data_.openNumbers, m).value(data_.open, m);
  }
  template <class M>
  DataBinding& close(M m) {
    return numbers(data_.closeNumbers, m).value(data_.close, m);
  }
  template <class M>
  DataBinding& size(M m) {
    return value(data_.bubbleSize, m);
  }
  template <class M>
  DataBinding& volume(M m) {
    return value(data_.volume, m);
  }
  // A list of numbers per point (box and whisker).
  template <class M>
  DataBinding& values(M m) {
    data_.values = [l = list_, m](int i) {
      const auto& got = m((*l)[i], i);
      return std::vector<double>(std::begin(got), std::end(got));
    };
    return *this;
  }
  template <class M>
  DataBinding& pointRadius(M m) {
    data_.radius = [l = list_, m](int i) { return detail::toLabel(m((*l)[i], i)); };
    return *this;
  }
  template <class M>
  DataBinding& shader(M m) {
    data_.shader = [l = list_, m](int i) { return std::optional<QBrush>(m((*l)[i], i)); };
    return *this;
  }
  template <class M>
  DataBinding& intermediateSum(M m) {
    data_.intermediateSum = [l = list_, m](int i) { return bool(m((*l)[i], i)); };
    return *this;
  }
  template <class M>
  DataBinding& totalSum(M m) {
    data_.totalSum = [l = list_, m](int i) { return bool(m((*l)[i], i)); };
    return *this;
  }
  template <class M>
  DataBinding& sortKey(M m) {
    data_.sortKey = [l = list_, m](int i) { return detail::toX(m((*l)[i], i)); };
    return *this;
  }
  template <class M>
  DataBinding& label(M m) {
    data_.label = [l = list_, m](int i) { return detail::toLabel(m((*l)[i], i)); };
    return *this;
  }

 private:
  template <class M>
  DataBinding& value(std::function<std::optional<double>(int)>& slot, M m) {
    slot = [l = list_, m](int i) { return detail::toY(m((*l)[i], i)); };
    return *this;
  }
  template <class M>
  DataBinding& numbers(std::function<void(int, int, double*)>& slot, M m) {
    using R = std::decay_t<decltype(m((*list_)[0], 0))>;
    slot = nullptr;
    if constexpr (detail::NumericY<R>::value) {
      slot = [l = list_, m](int from, int count, double* out) {
        for (int k = 0; k < count; ++k) out[k] = detail::numberY(m((*l)[from + k], from + k));
      };
    }
    return *this;
  }

  PointData& data_;
  std::shared_ptr<const List> list_;
};

// The client keeps the list alive as long as the description is shown.
template <class List>
DataBinding<List> bindData(PointData& data, const List& list) {
  return DataBinding<List>(data, std::shared_ptr<const List>(&list, [](const List*) {}));
}
// The series shares ownership of the list.
template <class List>
DataBinding<List> bindData(PointData& data, std::shared_ptr<const List> list) {
  return DataBinding<List>(data, std::move(list));
}

}  // namespace chart
