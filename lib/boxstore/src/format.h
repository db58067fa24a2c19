#pragma once

#include <QtGlobal>

namespace boxstore::format {

// Value tags of the box file.
enum Tag : quint8 {
  kNull = 0,
  kInt = 1,
  kReal = 2,
  kBool = 3,
  kText = 4,
  kBytes = 5,
  kIntList = 6,
  kRealList = 7,
  kBoolList = 8,
  kTextList = 9,
  kList = 10,
  kMap = 11,
  kBoxKeys = 12,
  kDateTimeNoZone = 16,
  kBigInt = 17,
  kDateTime = 18,
  kFirstRecord = 32,
};

enum KeyKind : quint8 { kIntKey = 0, kTextKey = 1 };

constexpr int kMaxTextKeyBytes = 255;
constexpr quint32 kMinFrameLength = 8;

}  // namespace boxstore::format
