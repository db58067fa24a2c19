#pragma once

#include <array>

#include <QString>

// Names of an enum's values in declaration order, specialised next to each enum.
template <class E>
struct EnumNames;

template <class E>
constexpr int enumCount() {
  return int(EnumNames<E>::values.size());
}

// The text form: the enum's name, a point and the value's name ("FrequencyTypeId.daily").
template <class E>
QString enumText(E value) {
  return QStringLiteral("%1.%2").arg(QLatin1String(EnumNames<E>::type),
                                     QLatin1String(EnumNames<E>::values[std::size_t(value)]));
}
