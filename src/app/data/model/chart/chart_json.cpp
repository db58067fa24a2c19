/*
 * Helpers that look up chart values in JSON and turn them into numbers or text. Lookups go through
 * at, which never fails; the stricter readers build on it and throw FormatError for a wrong kind.
 * In the other direction, plainText writes a stored value as text and leaves reals to realText.
 */
#include "app/data/model/chart/chart_json.h"

#include <nlohmann/json.hpp>
#include <QLocale>

#include "app/data/model/shared/format_error.h"
#include "app/data/model/shared/json_fields.h"

namespace chart_json {

const nlohmann::ordered_json& at(const nlohmann::ordered_json& map, const char* key) {
  // Static, so the returned reference stays valid after the call; a reference into the map lasts
  // only as long as the map.
  static const nlohmann::ordered_json null;
  if (!map.is_object()) return null;
  const auto it = map.find(key);
  return it == map.end() ? null : *it;
}

QString text(const nlohmann::ordered_json& map, const char* key, const char* record) {
  const auto& v = at(map, key);
  if (v.is_null()) return {};
  if (!v.is_string()) {
    throw FormatError(QStringLiteral("%1: \"%2\" must be a text").arg(QLatin1String(record), QLatin1String(key)));
  }
  return QString::fromStdString(v.get<std::string>());
}

std::optional<double> parseDecimal(const QString& text) {
  // Plain decimal notation only: "1,500" is no number here.
  static const QLocale c = [] {
    QLocale l = QLocale::c();
    l.setNumberOptions(QLocale::RejectGroupSeparator);
    return l;
  }();
  bool ok = false;
  const double d = c.toDouble(text.trimmed(), &ok);
  if (ok) return d;
  return std::nullopt;
}

// Numbers go through anyValue, and texts are parsed to a real, so "12.5" gives 12.5.
boxstore::Value numberRule(const nlohmann::ordered_json& map, const char* key, const char* record) {
  const auto& v = at(map, key);
  if (v.is_null()) return 0.0;
  if (v.is_number()) return json_fields::anyValue(v, record, key);
  if (v.is_string()) {
    const QString s = QString::fromStdString(v.get<std::string>());
    // Only a truly empty text is zero; one of blanks alone fails in parseDecimal and throws.
    if (s.isEmpty()) return 0.0;
    if (const auto d = parseDecimal(s)) return *d;
    throw FormatError(QStringLiteral("%1: \"%2\" holds \"%3\", which is not a number")
                          .arg(QLatin1String(record), QLatin1String(key), s));
  }
  throw FormatError(QStringLiteral("%1: \"%2\" must be a number").arg(QLatin1String(record), QLatin1String(key)));
}

QString realText(double value) {
  // The shortest digits that read back as the same double, so 0.1 stays "0.1".
  QString s = QString::number(value, 'g', QLocale::FloatingPointShortest);
  if (s.contains(u'e')) {
    // 1e+21 keeps its exponent; 1e-05 reads better as a plain decimal.
    if (std::abs(value) < 1e21) s = QString::number(value, 'f', QLocale::FloatingPointShortest);
  }
  // Marks whole reals as reals: 5.0 prints as "5" and becomes "5.0". The tests for n and i leave
  // "nan" and "inf" alone.
  if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u'n') && !s.contains(u'i')) s += QStringLiteral(".0");
  return s;
}

QString plainText(const boxstore::Value& value) {
  using K = boxstore::Value::Kind;
  switch (value.kind()) {
    case K::Null: return QStringLiteral("null");
    case K::Int: return QString::number(value.toInt());
    case K::Real: return realText(value.toReal());
    case K::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case K::Text: return value.toText();
    case K::BigInt: return value.toBigInt().decimal;
    default: break;
  }
  // dump throws on text that is not valid UTF-8; the result is then empty.
  try {
    return QString::fromStdString(value.toJson().dump());
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace chart_json
