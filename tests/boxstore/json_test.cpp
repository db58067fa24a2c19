/*
 * Checks how Value converts to and from JSON. Documents parsed as ordered_json become a Value and,
 * where nothing is lost, turn back into equal JSON. Values without a faithful JSON form, and input
 * nested too deep, must end in a BoxError.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "boxstore/box_error.h"
#include "boxstore/value.h"

using namespace boxstore;
using Json = nlohmann::ordered_json;

namespace {

TEST(BoxValueJson, RoundTripKeepsKindsAndOrder) {
  const Json json = Json::parse(R"({"z":1,"a":1.0,"m":{"b":[true,null,"x"],"a":-5},"big":9223372036854775807})");
  const Value value = Value::fromJson(json);
  const Map& map = value.toMap();
  ASSERT_EQ(map.size(), 4u);
  EXPECT_EQ(map[0].first, Value("z"));
  EXPECT_TRUE(map[0].second.isInt());
  EXPECT_EQ(map[1].first, Value("a"));
  EXPECT_TRUE(map[1].second.isReal());
  EXPECT_EQ(map[3].second, Value(qint64(9223372036854775807LL)));
  // The dumps also compare order and number kinds: sorted keys would put "a" before "z", and a
  // real turned into an integer would print 1 instead of 1.0.
  EXPECT_EQ(value.toJson().dump(), json.dump());
}

TEST(BoxValueJson, TypedListsAndBigIntegers) {
  EXPECT_EQ(Value(IntList{1, 2}).toJson(), Json::parse("[1,2]"));
  EXPECT_EQ(Value(RealList{0.5}).toJson(), Json::parse("[0.5]"));
  EXPECT_EQ(Value(BoolList{true}).toJson(), Json::parse("[true]"));
  EXPECT_EQ(Value(QStringList{QStringLiteral("a")}).toJson(), Json::parse(R"(["a"])"));
  // Above the signed range: kept exactly as a big integer, and back.
  const Json huge = Json::parse("18446744073709551615");
  const Value value = Value::fromJson(huge);
  EXPECT_EQ(value, Value(BigInt{QStringLiteral("18446744073709551615")}));
  EXPECT_EQ(value.toJson(), huge);
}

TEST(BoxValueJson, LossyValuesRefuse) {
  EXPECT_THROW(Value(QByteArray("x")).toJson(), BoxError);
  EXPECT_THROW(Value(DateTime{}).toJson(), BoxError);
  // An integer key has no JSON form, since object names are strings.
  EXPECT_THROW(Value(Map{{Value(1), Value(2)}}).toJson(), BoxError);
  // Thirty digits exceed even the unsigned 64-bit range, whose top is the 18446744073709551615
  // accepted above.
  EXPECT_THROW(Value(BigInt{QStringLiteral("123456789012345678901234567890")}).toJson(), BoxError);
  EXPECT_THROW(Value::object(std::make_shared<int>(1)).toJson(), BoxError);
}

TEST(BoxValueJson, NestingPastTheLimitIsRefused) {
  for (const std::string open : {"[", R"({"a":)"}) {
    const auto nested = [&](int depth) {
      std::string text;
      for (int i = 0; i < depth; ++i) text += open;
      text += "1";
      // Depth 2 gives [[1]] or {"a":{"a":1}}; the innermost 1 adds no level, so exactly kMaxDepth
      // containers still pass.
      text += std::string(std::size_t(depth), open == "[" ? ']' : '}');
      return Json::parse(text);
    };
    EXPECT_NO_THROW(Value::fromJson(nested(kMaxDepth))) << open;
    EXPECT_THROW(Value::fromJson(nested(kMaxDepth + 1)), BoxError) << open;
    EXPECT_THROW(Value::fromJson(nested(10000)), BoxError) << open;
  }
}

}  // namespace
