/*
 * Holds an optional JSON value on the heap, where a null pointer means no body, which differs from
 * a body that is JSON null. Copies duplicate the whole tree; moves pass the pointer on and leave
 * the source empty.
 */
#include "http/json_body.h"

#include <nlohmann/json.hpp>

namespace http {

JsonBody::JsonBody() noexcept = default;
JsonBody::JsonBody(std::nullopt_t) noexcept {}
JsonBody::JsonBody(const Json& value) : value_(std::make_unique<Json>(value)) {}
JsonBody::JsonBody(Json&& value) : value_(std::make_unique<Json>(std::move(value))) {}
JsonBody::JsonBody(const JsonBody& other) : value_(other.value_ ? std::make_unique<Json>(*other.value_) : nullptr) {}
JsonBody::JsonBody(JsonBody&& other) noexcept = default;
JsonBody& JsonBody::operator=(JsonBody&& other) noexcept = default;
JsonBody::~JsonBody() = default;

JsonBody& JsonBody::operator=(const JsonBody& other) {
  if (this != &other) value_ = other.value_ ? std::make_unique<Json>(*other.value_) : nullptr;
  return *this;
}

// The copy is built before the old value is freed, so `value` may lie inside this body.
JsonBody& JsonBody::operator=(const Json& value) {
  value_ = std::make_unique<Json>(value);
  return *this;
}

JsonBody& JsonBody::operator=(Json&& value) {
  value_ = std::make_unique<Json>(std::move(value));
  return *this;
}

const Json& JsonBody::get() const {
  static const Json none;
  return value_ ? *value_ : none;
}

// Unlike the const overload, this turns an empty body into a present JSON null.
Json& JsonBody::get() {
  if (!value_) value_ = std::make_unique<Json>();
  return *value_;
}

}  // namespace http
