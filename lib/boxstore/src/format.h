#pragma once

#include <QtGlobal>

#include "boxstore/box_error.h"
#include "boxstore/value.h"

// The bytes on disk, opening and recovery, and compaction are described in docs/box-format.md;
// a change here changes the format of files users already have.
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

// Counts one level of list, map or record nesting for as long as it lives; past kMaxDepth
// it throws, so hostile or runaway nesting never exhausts the stack.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) {
    if (depth_ >= kMaxDepth) throw BoxError(QStringLiteral("Value is nested deeper than %1 levels.").arg(kMaxDepth));
    ++depth_;
  }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace boxstore::format
