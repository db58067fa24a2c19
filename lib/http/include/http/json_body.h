#pragma once

#include <memory>
#include <optional>

#include "http/json.h"

namespace http {

// The JSON body of a call or of its answer, or none. The value lives on the heap so that the
// headers carrying one need only <nlohmann/json_fwd.hpp>; a unit that reads or builds a body
// includes <nlohmann/json.hpp> itself. Reading an empty body gives JSON null.
class JsonBody {
 public:
  JsonBody() noexcept;
  JsonBody(std::nullopt_t) noexcept;  // NOLINT(google-explicit-constructor): stands for "no body"
  JsonBody(const Json& value);        // NOLINT(google-explicit-constructor): a Json is a body
  JsonBody(Json&& value);             // NOLINT(google-explicit-constructor)
  JsonBody(const JsonBody& other);
  JsonBody(JsonBody&& other) noexcept;
  JsonBody& operator=(const JsonBody& other);
  JsonBody& operator=(JsonBody&& other) noexcept;
  JsonBody& operator=(const Json& value);
  JsonBody& operator=(Json&& value);
  ~JsonBody();

  bool has_value() const noexcept { return value_ != nullptr; }
  explicit operator bool() const noexcept { return has_value(); }

  // The value, or JSON null when there is none.
  const Json& get() const;
  const Json& operator*() const { return get(); }
  const Json* operator->() const { return &get(); }
  operator const Json&() const { return get(); }  // NOLINT(google-explicit-constructor)

  // The value to change or move from; an empty body first becomes JSON null.
  Json& get();
  Json& operator*() { return get(); }
  Json* operator->() { return &get(); }

 private:
  std::unique_ptr<Json> value_;
};

}  // namespace http
