#pragma once

#include <QString>

#include <cstdint>

namespace pdf {

// Adobe's character collections whose CIDs have published characters.
enum class CidCollection { none, japan1, gb1, cns1, korea1, kr };

// The characters a CID of `collection` stands for (from Adobe's Adobe-*-UCS2 maps); empty for a
// CID without one. The text points into static tables: copying it allocates nothing.
QString cidUnicode(CidCollection collection, uint32_t cid);

}  // namespace pdf
