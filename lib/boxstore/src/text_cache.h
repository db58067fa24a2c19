#pragma once

#include <array>
#include <cstddef>

#include <QString>
#include <QtGlobal>

namespace boxstore {

// Short texts that recur among the values of one file (units, states, names) decoded once and
// shared: a QString is implicitly shared, so each repeat costs no allocation and no memory.
// Remembers the last text of each of a fixed number of slots, so it never grows.
class TextCache {
 public:
  static constexpr std::size_t kMaxBytes = 64;  // longer texts rarely repeat

  // The text of `size` ASCII bytes.
  QString ascii(const char* text, std::size_t size);

 private:
  struct Slot {
    std::size_t hash = 0;
    QString text;
  };
  std::array<Slot, 1024> slots_{};
};

}  // namespace boxstore
