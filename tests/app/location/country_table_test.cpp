/*
 * Checks the country coordinate table in two ways: as a whole, by walking countryTable(), and row
 * by row through the lookup getCountryLatLng. The first test pins the names, their order and the
 * extremes of the numbers; the second pins chosen rows as the exact texts the lookup returns.
 * Adding, removing or moving a row means changing the name list, and with it the count of 239 and
 * perhaps the extremes.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <string>

#include "helpers/country_table.h"
#include "helpers/functions.h"

namespace country_table_test {

// The names servers send, in order.
const char* const kCountryKeys =
    "AFGHANISTAN; ALBANIA; ALGERIA; AMERICAN SAMOA; ANDORRA; ANGOLA; ANGUILLA; ANTARCTICA; "
    "ANTIGUA AND BARBUDA; ARGENTINA; ARMENIA; ARUBA; AUSTRALIA; AUSTRIA; AZERBAIJAN; BAHAMAS; BAHRAIN; "
    "BANGLADESH; BARBADOS; BELARUS; BELGIUM; BELIZE; BENIN; BERMUDA; BHUTAN; BOLIVIA; "
    "BOSNIA AND HERZEGOVINA; BOTSWANA; BOUVET ISLAND; BRAZIL; BRITISH INDIAN OCEAN TERRITORY; "
    "BRUNEI DARUSSALAM; BULGARIA; BURKINA FASO; BURUNDI; CAMBODIA; CAMEROON; CANADA; CAPE VERDE; "
    "CAYMAN ISLANDS; CENTRAL AFRICAN REPUBLIC; CHAD; CHILE; CHINA; CHRISTMAS ISLAND; "
    "COCOS (KEELING) ISLANDS; COLOMBIA; COMOROS; CONGO; CONGO, THE DEMOCRATIC REPUBLIC OF THE; "
    "COOK ISLANDS; COSTA RICA; COTE D'IVOIRE; CROATIA; CUBA; CYPRUS; CZECH REPUBLIC; DENMARK; DJIBOUTI; "
    "DOMINICA; DOMINICAN REPUBLIC; ECUADOR; EGYPT; EL SALVADOR; EQUATORIAL GUINEA; ERITREA; ESTONIA; "
    "ETHIOPIA; FALKLAND ISLANDS (MALVINAS); FAROE ISLANDS; FIJI; FINLAND; FRANCE; FRENCH GUIANA; "
    "FRENCH POLYNESIA; FRENCH SOUTHERN TERRITORIES; GABON; GAMBIA; GEORGIA; GERMANY; GHANA; GIBRALTAR; "
    "GREECE; GREENLAND; GRENADA; GUADELOUPE; GUAM; GUATEMALA; GUINEA; GUINEA-BISSAU; GUYANA; HAITI; "
    "HEARD ISLAND AND MCDONALD ISLANDS; HOLY SEE (VATICAN CITY STATE); HONDURAS; HONG KONG; HUNGARY; "
    "ICELAND; INDIA; INDONESIA; IRAN, ISLAMIC REPUBLIC OF; IRAQ; IRELAND; ISRAEL; ITALY; JAMAICA; JAPAN; "
    "JORDAN; KAZAKHSTAN; KENYA; KIRIBATI; KOREA, DEMOCRATIC PEOPLE'S REPUBLIC OF; KOREA, REPUBLIC OF; "
    "KUWAIT; KYRGYZSTAN; LAO PEOPLE'S DEMOCRATIC REPUBLIC; LATVIA; LEBANON; LESOTHO; LIBERIA; "
    "LIBYAN ARAB JAMAHIRIYA; LIECHTENSTEIN; LITHUANIA; LUXEMBOURG; MACAO; "
    "MACEDONIA, THE FORMER YUGOSLAV REPUBLIC OF; MADAGASCAR; MALAWI; MALAYSIA; MALDIVES; MALI; MALTA; "
    "MARSHALL ISLANDS; MARTINIQUE; MAURITANIA; MAURITIUS; MAYOTTE; MEXICO; "
    "MICRONESIA, FEDERATED STATES OF; MOLDOVA, REPUBLIC OF; MONACO; MONGOLIA; MONTSERRAT; MOROCCO; "
    "MOZAMBIQUE; MYANMAR; NAMIBIA; NAURU; NEPAL; NETHERLANDS; NETHERLANDS ANTILLES; NEW CALEDONIA; "
    "NEW ZEALAND; NICARAGUA; NIGER; NIGERIA; NIUE; NORFOLK ISLAND; NORTHERN MARIANA ISLANDS; NORWAY; "
    "OMAN; PAKISTAN; PALAU; PALESTINIAN TERRITORY, OCCUPIED; PANAMA; PAPUA NEW GUINEA; PARAGUAY; PERU; "
    "PHILIPPINES; PITCAIRN; POLAND; PORTUGAL; PUERTO RICO; QATAR; REUNION; ROMANIA; RUSSIAN FEDERATION; "
    "RWANDA; SAINT HELENA; SAINT KITTS AND NEVIS; SAINT LUCIA; SAINT PIERRE AND MIQUELON; "
    "SAINT VINCENT AND THE GRENADINES; SAMOA; SAN MARINO; SAO TOME AND PRINCIPE; SAUDI ARABIA; SENEGAL; "
    "SERBIA AND MONTENEGRO; SEYCHELLES; SIERRA LEONE; SINGAPORE; SLOVAKIA; SLOVENIA; SOLOMON ISLANDS; "
    "SOMALIA; SOUTH AFRICA; SOUTH GEORGIA AND THE SOUTH SANDWICH ISLANDS; SPAIN; SRI LANKA; SUDAN; "
    "SURINAME; SVALBARD AND JAN MAYEN; SWAZILAND; SWEDEN; SWITZERLAND; SYRIAN ARAB REPUBLIC; "
    "TAIWAN, PROVINCE OF CHINA; TAJIKISTAN; TANZANIA, UNITED REPUBLIC OF; THAILAND; TIMOR-LESTE; TOGO; "
    "TOKELAU; TONGA; TRINIDAD AND TOBAGO; TUNISIA; TURKEY; TURKMENISTAN; TURKS AND CAICOS ISLANDS; "
    "TUVALU; UGANDA; UKRAINE; UNITED ARAB EMIRATES; UNITED KINGDOM; UNITED STATES; "
    "UNITED STATES MINOR OUTLYING ISLANDS; URUGUAY; UZBEKISTAN; VANUATU; VENEZUELA; VIET NAM; "
    "VIRGIN ISLANDS, BRITISH; VIRGIN ISLANDS, U.S.; WALLIS AND FUTUNA; WESTERN SAHARA; YEMEN; ZAMBIA; "
    "ZIMBABWE";

// Keeps the row order, so comparing the result with a list checks order as well as content. The
// size goes along with the pointer, so the conversion doesn't rely on a zero byte after the key.
QStringList tableKeys() {
  QStringList keys;
  for (const auto& row : countryTable()) keys.append(QString::fromUtf8(row.key.data(), qsizetype(row.key.size())));
  return keys;
}

// Digits after the point of the shortest text that reads back to `value`.
int decimalsOf(double value) {
  // The shortest form of a double takes at most 24 characters, so 32 always suffice. to_chars
  // writes no terminating zero; its ptr marks where the text ends.
  char buffer[32];
  const std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  // For 33.93911 the text has 8 characters and the point is at index 2, which gives 8 - 2 - 1 = 5
  // digits.
  const auto point = text.find('.');
  return point == std::string::npos ? 0 : int(text.size() - point - 1);
}

TEST(CountryTable, HoldsEveryKeyOnceInOrderWithUsableCoordinates) {
  // The separator is a semicolon with a blank because some names contain commas, such as "KOREA,
  // REPUBLIC OF".
  const QStringList expected = QString::fromLatin1(kCountryKeys).split(QStringLiteral("; "));
  // Catches a lost separator, which would join two names into one, before the list serves as the
  // yardstick for the table.
  ASSERT_EQ(expected.size(), 239);
  EXPECT_EQ(tableKeys(), expected);
  // A set drops duplicates, so an equal size proves the names distinct, and with the comparison
  // above the table's keys too.
  EXPECT_EQ(QSet<QString>(expected.begin(), expected.end()).size(), 239);
  // Each extreme starts at the opposite end of its range, so that the first row can replace it.
  double minLat = 90, maxLat = -90, minLng = 180, maxLng = -180;
  for (const auto& row : countryTable()) {
    SCOPED_TRACE(std::string(row.key));
    EXPECT_NE(row.latitude, 0);
    EXPECT_NE(row.longitude, 0);
    // -14.270972 just meets the limit. A computed value such as 0.1 + 0.2 would exceed it, as its
    // shortest text is 0.30000000000000004.
    EXPECT_LE(decimalsOf(row.latitude), 6);
    EXPECT_LE(decimalsOf(row.longitude), 6);
    minLat = std::min(minLat, row.latitude);
    maxLat = std::max(maxLat, row.latitude);
    minLng = std::min(minLng, row.longitude);
    maxLng = std::max(maxLng, row.longitude);
  }
  // Exact comparison works because the doubles are only picked out, not computed with. The four
  // extremes belong to ANTARCTICA, SVALBARD AND JAN MAYEN, WALLIS AND FUTUNA and FIJI, in this
  // order.
  EXPECT_EQ(minLat, -75.250973);
  EXPECT_EQ(maxLat, 77.553604);
  EXPECT_EQ(minLng, -177.156097);
  EXPECT_EQ(maxLng, 179.414413);
}

// The coordinates are texts, not numbers, so that their formatting is tested too: "19.3" fails if
// the lookup pads with zeros. Two empty texts stand for a name without a row.
struct LatLngCase {
  const char* name;
  const char* latitude;
  const char* longitude;
};

TEST(CountryTable, GivesTheKnownRowsAsShortestTextsAndNothingForOtherNames) {
  const LatLngCase cases[] = {
      {"AFGHANISTAN", "33.93911", "67.709953"},
      {"AMERICAN SAMOA", "-14.270972", "-170.132217"},
      {"ANTARCTICA", "-75.250973", "-0.071389"},
      {"COTE D'IVOIRE", "7.539989", "-5.54708"},
      {"GERMANY", "51.165691", "10.451526"},
      {"HOLY SEE (VATICAN CITY STATE)", "41.902916", "12.453389"},
      {"INDIA", "20.593684", "78.96288"},
      {"NETHERLANDS", "52.132633", "5.291266"},
      {"SAUDI ARABIA", "23.885942", "45.079162"},
      {"UNITED ARAB EMIRATES", "23.424076", "53.847818"},
      {"UNITED KINGDOM", "55.378051", "-3.435973"},
      {"UNITED STATES", "37.09024", "-95.712891"},
      {"UNITED STATES MINOR OUTLYING ISLANDS", "19.3", "166.6333"},
      {"ZIMBABWE", "-19.015438", "29.154857"},
      {"SVALBARD AND JAN MAYEN", "77.553604", "23.670272"},
      {"WALLIS AND FUTUNA", "-13.768752", "-177.156097"},
      {"FIJI", "-16.578193", "179.414413"},
      {"SERBIA AND MONTENEGRO", "43.689068", "20.77435"},
      // Single keys with their commas and full stops.
      {"VIRGIN ISLANDS, U.S.", "18.335765", "-64.896335"},
      {"KOREA, REPUBLIC OF", "35.907757", "127.766922"},
      // Exact equality only: case, blanks and the parts of a former country miss.
      {"Germany", "", ""},
      {"GERMANY ", "", ""},
      {" GERMANY", "", ""},
      {"SERBIA", "", ""},
      {"MONTENEGRO", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = getCountryLatLng(QString::fromUtf8(c.name));
    // A miss gives both entries as well, with empty texts, so the size is 2 either way.
    EXPECT_EQ(found.size(), 2);
    // The fallback "?" tells a missing entry from an empty text; without it both would compare
    // equal to "".
    EXPECT_EQ(found.value(QStringLiteral("latitude"), QStringLiteral("?")), QLatin1String(c.latitude));
    EXPECT_EQ(found.value(QStringLiteral("longitude"), QStringLiteral("?")), QLatin1String(c.longitude));
  }
}

}  // namespace country_table_test
