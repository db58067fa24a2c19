#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

class QPDFObjectHandle;

namespace pdf {

// The glyph name an embedded font program (Type 1, bare CFF or TrueType) gives each of its 256
// codes through its own encoding; empty where it gives none, or all empty for a program that
// cannot be read.
std::array<std::string, 256> fontProgramEncoding(std::string_view program);

// The same for a simple font whose program is bare CFF in a flate stream, decoding the stream
// only as far as the program's encoding tables reach; none where the font's program is not such
// a stream or its tables are not plain, for fontProgramEncoding on the whole program to read.
std::optional<std::array<std::string, 256>> fontFlateCffEncoding(QPDFObjectHandle font);

}  // namespace pdf
