#pragma once

#include <string_view>

namespace pdf {

// The text of one of Adobe's predefined CMaps of legacy codes (such as "90ms-RKSJ-H", without a
// slash), as a document's own CMap stream would hold it; empty for a name not kept.
std::string_view predefinedCMap(std::string_view name);

}  // namespace pdf
