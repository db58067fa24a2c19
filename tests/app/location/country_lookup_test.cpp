/*
 * Checks how a country name becomes latitude and longitude texts: from a built-in table first,
 * then from the geocoder registered in the container, and as empty texts when neither has an
 * answer. A fake geocoder records what it was asked and can hold its replies. The last test runs
 * the same lookup through the parsing of the map list, where several lookups wait at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "app/data/model/location/building_list_data.h"
#include "helpers/functions.h"
#include "platform/desktop_geocoder.h"
#include "platform/fake_geocoder.h"
#include "reactive/container.h"
#include "task_outcome.h"

namespace country_lookup_test {

using Json = nlohmann::ordered_json;
using LatLng = QMap<QString, QString>;

LatLng latLng(const char* latitude, const char* longitude) {
  return {{QStringLiteral("latitude"), QLatin1String(latitude)},
          {QStringLiteral("longitude"), QLatin1String(longitude)}};
}

class CountryLookup : public ::testing::Test {
 protected:
  // Registered under the interface type, which is how the lookup finds it. The fixture keeps its
  // own pointer to set answers and read the questions.
  void SetUp() override { reactive::Container::instance().put<platform::Geocoder>(geocoder); }
  void TearDown() override { reactive::Container::instance().clear(); }

  LatLng lookUp(const char* name) {
    const auto outcome = run(getCoordinatesFromCountry(QString::fromUtf8(name)));
    EXPECT_TRUE(outcome.value) << outcome.otherError.value_or("");
    // A failed run gives a map with no keys, which differs from latLng("", "") with its two empty
    // texts, so an error cannot pass for a country without a position.
    return outcome.value.value_or(LatLng());
  }

  std::shared_ptr<platform::FakeGeocoder> geocoder = std::make_shared<platform::FakeGeocoder>();
};

TEST_F(CountryLookup, TableHitNeverAsksTheGeocoder) {
  // This answer differs from the table's, so using the geocoder by mistake would show in the
  // result as well.
  geocoder->answers[QStringLiteral("GERMANY")] = {{1.5, 2.5}};
  EXPECT_EQ(lookUp("GERMANY"), latLng("51.165691", "10.451526"));
  EXPECT_TRUE(geocoder->asked.isEmpty());
}

TEST_F(CountryLookup, MissTakesTheFirstPositionWithWholeNumbersKeepingOneZero) {
  // The table is matched with case, so "Germany" misses where "GERMANY" hits. The first of the two
  // positions wins, and 52 is written as "52.0" while 4.25 stays as it is.
  geocoder->answers[QStringLiteral("Germany")] = {{52, 4.25}, {10, 20}};
  geocoder->answers[QStringLiteral("Atlantis")] = {{-0.5, 179.414413}};
  EXPECT_EQ(lookUp("Germany"), latLng("52.0", "4.25"));
  EXPECT_EQ(lookUp("Atlantis"), latLng("-0.5", "179.414413"));
  EXPECT_EQ(geocoder->asked, (QStringList{QStringLiteral("Germany"), QStringLiteral("Atlantis")}));
}

TEST_F(CountryLookup, NoPositionAFailureOrNoGeocoderGiveEmptyTexts) {
  geocoder->failing.insert(QStringLiteral("Failland"));
  EXPECT_EQ(lookUp("Nowhere"), latLng("", ""));
  EXPECT_EQ(lookUp("Failland"), latLng("", ""));
  // Both names reached the geocoder, so the empty texts come from its replies and not from a
  // lookup that was skipped.
  EXPECT_EQ(geocoder->completed.size(), 2);

  reactive::Container::instance().put<platform::Geocoder>(std::make_shared<platform::DesktopGeocoder>());
  // The trailing space alone makes this miss the table, so names are not trimmed before the
  // lookup.
  EXPECT_EQ(lookUp("GERMANY "), latLng("", ""));
  reactive::Container::instance().clear();
  EXPECT_EQ(lookUp("Germany"), latLng("", ""));
}

// The map list starts every country's lookup before it awaits any, and keeps the answer's order
// whatever finishes first.
TEST_F(CountryLookup, MapListStartsAllLookupsAtOnceAndKeepsTheOrder) {
  // Must be set before parsing starts, or the answers would arrive before the order of calls could
  // be seen.
  geocoder->hold = true;
  geocoder->answers[QStringLiteral("Atlantis")] = {{10.5, 20.5}};
  // Lemuria has both coordinates and needs no lookup. The others lack at least one, whether the
  // text is empty or the key is absent.
  const Json body = Json::parse(R"({
    "buildings": [], "cities": [],
    "countries": [
      {"country_name": "Atlantis", "latitude": "", "longitude": ""},
      {"country_name": "Lemuria", "latitude": "1.5", "longitude": "2.5", "building_count": 3},
      {"country_name": "GERMANY", "latitude": "", "longitude": "7.0"},
      {"country_name": "Mu", "longitude": "8.0"},
      {"country_name": "Thule", "latitude": "9.0"}
    ]})");
  auto task = settle(BuildingListData::createAsyncFromJson(body));
  // Only the incomplete countries off the table asked, all before any answer.
  EXPECT_EQ(geocoder->asked, (QStringList{QStringLiteral("Atlantis"), QStringLiteral("Mu"), QStringLiteral("Thule")}));
  EXPECT_TRUE(geocoder->completed.isEmpty());
  EXPECT_FALSE(task.isReady());
  geocoder->release();
  const auto outcome = QCoro::waitFor(std::move(task));
  ASSERT_TRUE(outcome.value) << outcome.otherError.value_or("");
  const auto& countries = outcome.value->countries;
  ASSERT_EQ(countries.size(), 5);
  // A lookup replaces both coordinates, even one that was given. GERMANY's "7.0" gives way to the
  // table's value, and Mu's "8.0" and Thule's "9.0" become empty because the geocoder has no
  // answer for them.
  const std::pair<const char*, const char*> expected[] = {
      {"10.5", "20.5"}, {"1.5", "2.5"}, {"51.165691", "10.451526"}, {"", ""}, {"", ""}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(countries[i].latitude, QLatin1String(expected[i].first)) << i;
    EXPECT_EQ(countries[i].longitude, QLatin1String(expected[i].second)) << i;
  }
  EXPECT_EQ(countries[0].countryName, QStringLiteral("Atlantis"));
  EXPECT_EQ(countries[1].buildingCount, 3);
}

}  // namespace country_lookup_test
