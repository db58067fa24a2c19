#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace standin::assets {

// The bytes of a file of tools/standin_server/assets by its name, compiled in.
std::optional<std::string_view> find(const std::string& name);

}  // namespace standin::assets
