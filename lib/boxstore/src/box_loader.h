#pragma once

#include <cstddef>
#include <exception>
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

// Reads the frames of a data file on the calling thread: checks every frame and decodes its key,
// and its value unless it is a record its adapter vouches for, which is left unread to be decoded
// when first asked for (decodeFrame). The outermost records decoded at once share one block of
// memory (RecordBlock), which lives as long as any of them.
class BoxLoader {
 public:
  explicit BoxLoader(const AdapterRegistry& registry);

  // Frames from offset 0 up to the first bad one (too short, too long or a wrong checksum),
  // which ends the good part. Throws BoxContentError at the first frame, in file order, whose
  // checksum is right but whose key or value cannot be read.
  LoadedBox load(FrameReader& frames) const;

  // Decodes the value of an entry left unread at open from its whole frame (`length` bytes, read
  // from the file again): the entry then holds it. Why it could not be decoded, or null; the entry
  // is left unread then. The file may have changed under the box since: the frame must still be
  // the entry's own (its length, key and checksum at open), or it is refused.
  std::exception_ptr decodeFrame(const char* frame, quint32 length, const BoxEntry& entry,
                                 const std::shared_ptr<RecordBlock>& block, RecentTexts* recent) const;

  // Whether `frame` (`length` bytes) is still the entry's own frame as it was at open: the same
  // length, checksum and key.
  bool isEntrysFrame(const char* frame, quint32 length, const BoxEntry& entry) const;

 private:
  void readFrame(const char* frame, BoxEntry& entry, const std::shared_ptr<RecordBlock>& block,
                 RecentTexts& recent) const;
  // Whether the frame's key is `key`.
  bool holdsKey(const char* frame, quint32 length, const EntryKey& key) const;
  // Where the value of a frame read at open starts, past its length and its key.
  static std::size_t valueStart(const char* frame, quint32 length);
  // From frames in file order to entries by key: the later frame of a key wins.
  static void sortFrames(LoadedBox& box);

  const AdapterRegistry& registry_;
};

}  // namespace boxstore
