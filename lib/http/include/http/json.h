#pragma once

#include <nlohmann/json_fwd.hpp>

namespace http {

// Answers keep their key order and integer/real distinction.
using Json = nlohmann::ordered_json;

}  // namespace http
