#pragma once

#include "app/constants/enum_text.h"

// The chart kind of a chart payload. The box store keeps the declaration index;
// the server names each kind by its own number (basicWidgetIdValue).
enum class BasicWidgetId {
  none,
  chart1,
  chart2,
  chart3,
  chart4,
  chart5,
  chart6,
  chart7,
  chart8,
  chart9,
  chart10,
  chart11,
  chart12,
  chart13,
  chart14,
  chart15,
  chart16,
  chart17,
  chart18,
  chart19,
  chart20,
  chart21,
  chart22,
  chart23,
  chart24,
  chart25,
  chart26,
  chart27,
  chart28,
  chart29,
  chart30,
  chart31,
  chart32,
};

template <>
struct EnumNames<BasicWidgetId> {
  static constexpr const char* type = "BasicWidgetId";
  static constexpr std::array values{"none",    "chart1",  "chart2",  "chart3",  "chart4",  "chart5",  "chart6",
                                     "chart7",  "chart8",  "chart9",  "chart10", "chart11", "chart12", "chart13",
                                     "chart14", "chart15", "chart16", "chart17", "chart18", "chart19", "chart20",
                                     "chart21", "chart22", "chart23", "chart24", "chart25", "chart26", "chart27",
                                     "chart28", "chart29", "chart30", "chart31", "chart32"};
  // The server's number of each kind, by declaration index.
  static constexpr std::array<int, 33> serverValues{0,  21, 22, 19, 13, 24, 23, -1, -2, 7,  18, 10, 12, 25, 29, 50, 9,
                                                    30, 51, 52, 1,  2,  3,  4,  47, 27, 11, 14, 15, -3, -4, -5, -6};
};

inline int basicWidgetIdValue(BasicWidgetId id) { return EnumNames<BasicWidgetId>::serverValues[std::size_t(id)]; }

// The kind the server names n; none when no kind has that number.
inline BasicWidgetId basicWidgetIdFromValue(qint64 n) {
  const auto& values = EnumNames<BasicWidgetId>::serverValues;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] == n) return BasicWidgetId(i);
  }
  return BasicWidgetId::none;
}
