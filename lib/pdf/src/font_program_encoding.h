#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pdf {

// The glyph name an embedded font program (Type 1, bare CFF or TrueType) gives each of its 256
// codes through its own encoding; empty where it gives none, or all empty for a program that
// cannot be read.
std::array<std::string, 256> fontProgramEncoding(std::string_view program);

}  // namespace pdf
