#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pdf {

// The glyph name each of a bare CFF program's 256 codes has through the program's own encoding and
// charset, read from those tables alone: the program's glyphs are not looked at, so that a reader
// can hand in only the program's first bytes.
struct CffEncoding {
  enum class Outcome {
    read,         // `names` holds the names; all empty for a program that cannot be read
    needMore,     // the tables reach past the bytes given: `needed` bytes at least
    unsupported,  // the program uses a predefined expert table or writes its offsets as reals
  };
  Outcome outcome = Outcome::read;
  size_t needed = 0;
  std::array<std::string, 256> names;

  // `program` starts at the program's first byte; `whole` says it is all of the program, in which
  // case the glyph and private tables are checked to lie within it as well.
  static CffEncoding read(std::string_view program, bool whole);
};

}  // namespace pdf
