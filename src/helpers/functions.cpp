/*
 * Text and lookup helpers: HTML tag removal, page titles, and country coordinates as text.
 * Coordinates come from the built-in table first and from the registered geocoder only when the
 * table has no full pair. Every lookup gives a map with both keys, where empty strings mean that
 * nothing was found.
 */
#include "helpers/functions.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <memory>

#include "helpers/country_table.h"
#include "platform/geocoder.h"
#include "reactive/container.h"

namespace {

const QRegularExpression& lineBreakTag() {
  static const QRegularExpression re(QStringLiteral(R"(<br\s*/?\s*>)"), QRegularExpression::CaseInsensitiveOption);
  return re;
}

// The shortest text that reads back to `value`.
QString shortestText(double value) {
  char buffer[32];
  // to_chars writes no terminating zero, so the length comes from the end pointer. The shortest
  // form of a double takes at most 24 characters, which fits the buffer.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return QString::fromLatin1(buffer, int(end - buffer));
}

// A table coordinate: 0 marks a country the table lacks.
QString tableText(double value) { return value == 0 ? QString() : shortestText(value); }

// A geocoder coordinate: a whole number keeps one decimal zero ("52.0").
QString positionText(double value) {
  QString text = shortestText(value);
  // 52 becomes "52.0", while 52.5 stays as it is. Text with an exponent, such as "1e+22", is left
  // alone, since a suffix would spoil the number.
  if (!text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
  return text;
}

QMap<QString, QString> latLngMap(const QString& latitude, const QString& longitude) {
  return {{QStringLiteral("latitude"), latitude}, {QStringLiteral("longitude"), longitude}};
}

QString withoutTagsButLineBreaks(const QString& text) {
  // The lookahead spares the line breaks that lineBreakTag matches, so the callers can replace
  // them afterwards: "<b>Hi</b><br>you" becomes "Hi<br>you" here. The two patterns must accept the
  // same forms of br, or a tag could be left in the text.
  static const QRegularExpression otherTag(QStringLiteral(R"(<(?!br\s*/?\s*>)[^>]+>)"),
                                           QRegularExpression::CaseInsensitiveOption);
  return QString(text).remove(otherTag);
}

}  // namespace

QString removeHtmlTags(const QString& text) {
  return withoutTagsButLineBreaks(text).replace(lineBreakTag(), QStringLiteral("\n"));
}

QString removeAllHtmlTags(const QString& text) {
  return withoutTagsButLineBreaks(text).replace(lineBreakTag(), QStringLiteral(" "));
}

// Only a bar followed by a space breaks the line: "a| b|c" becomes "a", a new line, then "b|c".
QString replaceString(const QString& text) { return QString(text).replace(QStringLiteral("| "), QStringLiteral("\n")); }

QString getPageTitle(int moduleId, FrequencySpecialType specialType) {
  QString module;
  switch (moduleId) {
    case 1: module = QStringLiteral("Dashboard"); break;
    case 12: module = QStringLiteral("Location Reporting"); break;
    case 18: module = QStringLiteral("Advanced Reporting"); break;
    default: module = QStringLiteral("None");
  }
  QString frequency;
  switch (specialType) {
    case FrequencySpecialType::onDemand: frequency = QStringLiteral("On Demand"); break;
    case FrequencySpecialType::scheduled: frequency = QStringLiteral("Scheduled"); break;
    default: frequency = QStringLiteral("None");
  }
  return module + QStringLiteral(" / ") + frequency;
}

QMap<QString, QString> getCountryLatLng(const QString& countryName) {
  const std::string name = countryName.toStdString();
  const auto table = countryTable();
  // The match is exact, including case and spaces.
  const auto row = std::find_if(table.begin(), table.end(), [&](const CountryCoordinates& r) { return r.key == name; });
  if (row == table.end()) return latLngMap(QString(), QString());
  return latLngMap(tableText(row->latitude), tableText(row->longitude));
}

// The name is taken by value so that the coroutine's frame keeps it while the lookup is suspended.
QCoro::Task<QMap<QString, QString>> getCoordinatesFromCountry(QString countryName) {
  const QMap<QString, QString> known = getCountryLatLng(countryName);
  // A table coordinate of exactly 0 has become empty text, so such a row goes on to the geocoder
  // too.
  if (!known.value(QStringLiteral("latitude")).isEmpty() && !known.value(QStringLiteral("longitude")).isEmpty())
    co_return known;
  // The lookup owns the geocoder until it completes, even if the container drops it.
  const auto geocoder = reactive::Container::instance().findIfRegistered<platform::Geocoder>();
  if (!geocoder) co_return latLngMap(QString(), QString());
  try {
    const QList<platform::GeoPosition> found = co_await geocoder->locationFromAddress(countryName);
    if (found.isEmpty()) co_return latLngMap(QString(), QString());
    co_return latLngMap(positionText(found.first().latitude), positionText(found.first().longitude));
  } catch (const std::exception&) {
    // A failed lookup looks the same to the caller as an unknown country.
    co_return latLngMap(QString(), QString());
  }
}
