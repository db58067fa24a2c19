#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <type_traits>
#include <utility>
#include <nlohmann/json_fwd.hpp>

#include <boxstore/value.h>

#include "app/data/model/shared/format_error.h"

// Field rules of the strict readers of the server's answers: a missing or null key takes
// the field's default (or fails where the field is required), a value of another JSON type fails.
// Integers must be JSON integers; a number with a fraction is another type.
namespace json_fields {

qint64 requiredInt(const nlohmann::ordered_json& map, const char* key, const char* record);
qint64 optionalInt(const nlohmann::ordered_json& map, const char* key, const char* record, qint64 fallback = 0);
QString requiredText(const nlohmann::ordered_json& map, const char* key, const char* record);
QString optionalText(const nlohmann::ordered_json& map, const char* key, const char* record,
                     const QString& fallback = QString());
bool requiredBool(const nlohmann::ordered_json& map, const char* key, const char* record);
bool optionalBool(const nlohmann::ordered_json& map, const char* key, const char* record, bool fallback = false);

// An integer or a real, as a double.
double optionalNumber(const nlohmann::ordered_json& map, const char* key, const char* record, double fallback = 0.0);

// A value kept as the server sent it: JSON kinds one to one (an integer stays an integer), except
// an integer beyond 64 bits, which is read as the real it is. Nesting past the box store's limit
// throws FormatError naming the record and the key.
boxstore::Value anyValue(const nlohmann::ordered_json& value, const char* record, const char* key);

// A stored record nests level by level as its JSON does (an object becomes a record or a map, a
// list a list), plus the odd level a reader adds (a single chart payload becomes a list of one).
// Sources nested deeper than this are refused by the reader, so a reply that the store would
// refuse at `put` fails before anything is cleared or written.
inline constexpr int kMaxSourceDepth = boxstore::kMaxDepth - 8;
// Throws FormatError naming the record when `source` nests lists and objects deeper than
// kMaxSourceDepth.
void requireStorableDepth(const nlohmann::ordered_json& source, const char* record);

// Runs `read` and turns any exception that is not a FormatError into one naming the record and
// the key, so a reader fails with one error type whatever went wrong inside.
template <class Read>
decltype(auto) guarded(const char* record, const char* key, Read&& read);
[[noreturn]] void rethrowAsFormatError(const char* record, const char* key);

// `json` itself; throws FormatError unless it is an object.
const nlohmann::ordered_json& requireObject(const nlohmann::ordered_json& json, const char* record);

// An answer body that is a list of objects, each read with T::fromJson in list order. One bad
// element fails the whole list.
// The JSON type is a defaulted template parameter, never deduced: the header needs only the
// forward declaration, and the readers that instantiate these include the full library.
template <class T, class Json = nlohmann::ordered_json>
QList<std::shared_ptr<T>> readList(const std::type_identity_t<Json>& body, const char* record) {
  if (!body.is_array())
    throw FormatError(QStringLiteral("%1 list: the answer is not a JSON list.").arg(QLatin1String(record)));
  QList<std::shared_ptr<T>> list;
  list.reserve(qsizetype(body.size()));
  for (const auto& element : body) list.append(std::make_shared<T>(T::fromJson(element)));
  return list;
}

template <class Read>
decltype(auto) guarded(const char* record, const char* key, Read&& read) {
  try {
    return std::forward<Read>(read)();
  } catch (const FormatError&) {
    throw;
  } catch (...) {
    rethrowAsFormatError(record, key);
  }
}

}  // namespace json_fields
