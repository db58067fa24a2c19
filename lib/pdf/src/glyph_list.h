#pragma once

#include <QString>

#include <string_view>

namespace pdf {

// The characters the Adobe Glyph List gives a glyph name (without a leading slash); empty for a
// name it does not list.
QString glyphListText(std::string_view name);

}  // namespace pdf
