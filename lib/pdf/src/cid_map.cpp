#include "cid_map.h"

#include <algorithm>

namespace pdf {

void CidMap::addSpace(int bytes, uint32_t low, uint32_t high) {
  if (bytes >= 1 && bytes <= 4 && low <= high) spaces_.push_back({bytes, low, high});
}

void CidMap::addRange(uint32_t low, uint32_t high, uint32_t cid) {
  // A range past two bytes of codes or of CIDs asks for nothing a font holds.
  for (uint64_t code = low; code <= std::min<uint64_t>(high, 0xFFFF); ++code) {
    const uint64_t to = cid + (code - low);
    if (to <= 0xFFFF) cids_.set(uint32_t(code), uint16_t(to));
  }
}

uint32_t CidMap::next(std::string_view bytes, size_t& at) const {
  uint32_t code = 0;
  for (int n = 1; n <= 4 && at + size_t(n) <= bytes.size(); ++n) {
    code = (code << 8) | static_cast<unsigned char>(bytes[at + size_t(n) - 1]);
    for (const Space& space : spaces_)
      if (space.bytes == n && code >= space.low && code <= space.high) {
        at += size_t(n);
        return code;
      }
  }
  return static_cast<unsigned char>(bytes[at++]);
}

uint32_t CidMap::cid(uint32_t code) const {
  const uint32_t mapped = cids_[code];
  return mapped || !identity_ ? mapped : code;
}

}  // namespace pdf
