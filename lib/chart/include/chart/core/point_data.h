#pragma once

#include <QDate>
#include <QVariant>
#include <chart/core/types.h>
#include <iterator>
#include <memory>
#include <type_traits>

namespace chart {

// Type-erased access to a client's list of records through its mappers. The series keeps the
// list alive only when it was bound through a shared pointer; otherwise the client keeps it.
struct PointData {
  std::function<int()> count;
  std::function<XValue(int)> x;
  std::function<std::optional<double>(int)> y;
  std::function<std::optional<QColor>(int)> color;
  std::function<std::optional<QString>(int)> label;

  int size() const { return count ? count() : 0; }
};

namespace detail {
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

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
template <class T> XValue toX(const T& v) {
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

inline std::optional<double> toY(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? std::optional<double>(d) : std::nullopt;
}
inline std::optional<double> toY(std::nullopt_t) { return std::nullopt; }
template <class T> std::optional<double> toY(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? toY(*v) : std::nullopt;
  } else {
    static_assert(std::is_arithmetic_v<T>, "a y mapper returns a number, an optional number or a QVariant");
    return double(v);
  }
}
template <class T> std::optional<QColor> toColor(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? std::optional<QColor>(QColor(*v)) : std::nullopt;
  } else {
    const QColor c(v);
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
  }
}
template <class T> std::optional<QString> toLabel(const T& v) {
  if constexpr (IsOptional<T>::value) {
    return v ? std::optional<QString>(QString(*v)) : std::nullopt;
  } else {
    return QString(v);
  }
}
}  // namespace detail

// Sets the mappers of a series over one list: series.bind(points).x(...).y(...).
// A mapper is called as mapper(const Record&, int index).
template <class List> class DataBinding {
 public:
  DataBinding(PointData& data, std::shared_ptr<const List> list) : data_(data), list_(std::move(list)) {
    data_.count = [l = list_] { return int(std::size(*l)); };
  }
  template <class M> DataBinding& x(M m) {
    data_.x = [l = list_, m](int i) { return detail::toX(m((*l)[i], i)); };
    return *this;
  }
  template <class M> DataBinding& y(M m) {
    data_.y = [l = list_, m](int i) { return detail::toY(m((*l)[i], i)); };
    return *this;
  }
  template <class M> DataBinding& color(M m) {
    data_.color = [l = list_, m](int i) { return detail::toColor(m((*l)[i], i)); };
    return *this;
  }
  template <class M> DataBinding& label(M m) {
    data_.label = [l = list_, m](int i) { return detail::toLabel(m((*l)[i], i)); };
    return *this;
  }

 private:
  PointData& data_;
  std::shared_ptr<const List> list_;
};

// The client keeps the list alive as long as the description is shown.
template <class List> DataBinding<List> bindData(PointData& data, const List& list) {
  return DataBinding<List>(data, std::shared_ptr<const List>(&list, [](const List*) {}));
}
// The series shares ownership of the list.
template <class List> DataBinding<List> bindData(PointData& data, std::shared_ptr<const List> list) {
  return DataBinding<List>(data, std::move(list));
}

}  // namespace chart
