#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <QtGlobal>

#include "box_entry.h"

namespace boxstore {

class AdapterRegistry;
class FrameReader;
class RecentTexts;
class RecordBlock;

// What a data file holds: the entries by key, and the counters the frames set.
struct LoadedBox {
  // Holds the records decoded and the room of `entries`; outlives `entries`.
  std::shared_ptr<RecordBlock> block;
  BoxEntries entries;
  qint64 end = 0;  // of the last good frame: the file is cut here
  qint64 autoIncrement = -1;
  int deleted = 0;
};

// Reads the frames of a data file, decoding every value as it goes, on the calling thread.
// The outermost records of all values share one block of memory (RecordBlock), which lives
// as long as any of them.
class BoxLoader {
 public:
  explicit BoxLoader(const AdapterRegistry& registry);

  // Frames from offset 0 up to the first bad one (too short, too long or a wrong checksum),
  // which ends the good part. Throws BoxContentError at the first frame, in file order, whose
  // checksum is right but whose key or value cannot be read.
  LoadedBox load(FrameReader& frames) const;

  // Decodes a value left unread at open (see BoxEntry); throws what the read throws.
  Value decodeUnread(const Value& encoded) const;

 private:
  void readFrame(const char* frame, BoxEntry& entry, const std::shared_ptr<RecordBlock>& block,
                 RecentTexts& recent) const;
  // From frames in file order to entries by key: the later frame of a key wins.
  static void sortFrames(LoadedBox& box);

  const AdapterRegistry& registry_;
};

}  // namespace boxstore
