#pragma once

#include "code_table.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace pdf {

// A CMap's codes: how many bytes each takes (its code space ranges) and the CID each stands for.
// Codes of up to two bytes are mapped; a map can fall back to the code as the CID (Identity).
class CidMap {
 public:
  void addSpace(int bytes, uint32_t low, uint32_t high);
  // Later ranges win over earlier ones, as a map's own entries over those of the map it uses.
  void addRange(uint32_t low, uint32_t high, uint32_t cid);
  void setIdentity() { identity_ = true; }
  bool empty() const { return spaces_.empty(); }

  // The next code of `bytes` from `at` (advanced past it): as many bytes as the code space range
  // it falls in takes, one where it falls in none.
  uint32_t next(std::string_view bytes, size_t& at) const;
  // The CID of a code; 0 (the missing glyph) for a code the map lacks.
  uint32_t cid(uint32_t code) const;
  size_t bytes() const { return spaces_.capacity() * sizeof(Space) + cids_.bytes(); }

 private:
  struct Space {
    int bytes = 1;
    uint32_t low = 0, high = 0;
  };
  std::vector<Space> spaces_;
  CodeTable<uint16_t> cids_{65536, 0};
  bool identity_ = false;
};

}  // namespace pdf
