#include "box_loader.h"

#include <algorithm>
#include <exception>
#include <optional>

#include <QtEndian>

#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "boxstore/recent_texts.h"
#include "boxstore/record_block.h"
#include "format.h"
#include "frame_reader.h"

namespace boxstore {

BoxLoader::BoxLoader(const AdapterRegistry& registry) : registry_(registry) {}

LoadedBox BoxLoader::load(FrameReader& reader) const {
  LoadedBox box;
  const std::size_t frames = reader.estimateFrames();
  // Most frames put one record; the entries lie in the same room as the records. More frames than
  // estimated take room of their own.
  box.block = std::make_shared<RecordBlock>(frames, frames * sizeof(BoxEntry));
  const auto& block = box.block;
  RecentTexts recent;
  bool sorted = true;  // keys rising and no delete frame: the frames are the entries already
  quint32 length = 0;
  qint64 p = 0;
  while (const char* frame = reader.next(length, p)) {
    const quint32 checksum = BinaryWriter::checksum(frame, length - 4);
    if (qFromLittleEndian<quint32>(frame + length - 4) != checksum) break;
    // Read in place, but for the first: its record places the block's side room.
    BoxEntry first;
    const bool isFirst = box.entries.capacity() == 0;
    BoxEntry& entry = isFirst ? first : box.entries.emplace_back();
    entry.offset = p;
    entry.length = length;
    entry.checksum = checksum;
    recent.nextValue();
    readFrame(frame, entry, block, recent);
    if (isFirst) {
      // When the first value was a record, the block has placed the side room beside the
      // records' room.
      box.entries = BoxEntries(LargeAllocator<BoxEntry>(block->side(), frames * sizeof(BoxEntry)));
      box.entries.reserve(frames);
      box.entries.push_back(std::move(first));
    }
    const BoxEntry& added = box.entries.back();
    if (added.key.isInt() && !added.removes)
      box.autoIncrement = std::max<qint64>(box.autoIncrement, added.key.intValue());
    sorted = sorted && !added.removes && (box.entries.size() == 1 || box.entries.end()[-2].key < added.key);
    box.end = p + length;
  }
  if (!sorted) sortFrames(box);
  return box;
}

void BoxLoader::readFrame(const char* frame, BoxEntry& entry, const std::shared_ptr<RecordBlock>& block,
                          RecentTexts& recent) const {
  // An integer key is read in place, without a Key in between; any other through the reader.
  const char* body = frame + 4;
  const std::size_t bodySize = entry.length - 8;
  std::size_t keyBytes = 0;
  if (bodySize >= 5 && static_cast<quint8>(body[0]) == format::kIntKey) {
    entry.key = EntryKey(qFromLittleEndian<quint32>(body + 1));
    keyBytes = 5;
  }
  BinaryReader reader(body + keyBytes, bodySize - keyBytes, registry_, block, &recent);
  if (keyBytes == 0) {
    try {
      entry.key = EntryKey(reader.readKey());
    } catch (const BoxError& e) {
      throw BoxContentError(e.message());
    }
  }
  if (reader.availableBytes() == 0) {
    entry.removes = true;
    return;
  }
  const char* value = body + keyBytes + reader.usedBytes();
  const std::size_t size = reader.availableBytes();
  if (static_cast<quint8>(value[0]) >= format::kFirstRecord) {
    // A record its adapter vouches for is built when first read: the check reads its bytes without
    // building anything, and most records of a box are never read while the program starts.
    bool vouched = false;
    try {
      BinaryReader checker(value, size, registry_);
      vouched = checker.checkValue();
    } catch (const BoxError&) {
    }
    if (vouched) {
      entry.unread = true;
      return;
    }
  }
  // Anything else is read now: a value that cannot be read fails the open.
  try {
    entry.value = reader.read();
  } catch (const BoxContentError&) {
    throw;
  } catch (const BoxError& e) {
    throw BoxContentError(e.message());
  }
}

std::size_t BoxLoader::valueStart(const char* frame, quint32 length) {
  const char* body = frame + 4;
  const std::size_t bodySize = length - 8;
  if (bodySize >= 5 && static_cast<quint8>(body[0]) == format::kIntKey) return 4 + 5;
  // A text key, read at open already: its kind, its byte count and its bytes.
  return 4 + 2 + static_cast<quint8>(body[1]);
}

bool BoxLoader::holdsKey(const char* frame, quint32 length, const EntryKey& key) const {
  const char* body = frame + 4;
  const std::size_t bodySize = length - 8;
  if (key.isInt())
    return bodySize >= 5 && static_cast<quint8>(body[0]) == format::kIntKey &&
           qFromLittleEndian<quint32>(body + 1) == key.intValue();
  try {
    BinaryReader reader(body, bodySize, registry_);
    return key == reader.readKey();
  } catch (const BoxError&) {
    return false;
  }
}

std::exception_ptr BoxLoader::decodeFrame(const char* frame, quint32 length, const BoxEntry& entry,
                                          const std::shared_ptr<RecordBlock>& block, RecentTexts* recent) const {
  try {
    // The bytes must be those of the entry's own frame at open: the same length, the same
    // checksum (which covers the length and the key) and the same key. A frame moved, swapped
    // or rewritten with a checksum to match is not this key's value.
    if (!isEntrysFrame(frame, length, entry))
      throw BoxContentError(QStringLiteral("A frame changed in the file since the box was opened."));
    const std::size_t start = valueStart(frame, length);
    if (recent) recent->nextValue();
    BinaryReader reader(frame + start, length - 4 - start, registry_, block, recent);
    entry.value = reader.read();
    entry.unread = false;
  } catch (const BoxError&) {
    return std::current_exception();
  } catch (const std::exception& e) {
    // An adapter's own failure reads as the store's, as at open.
    return std::make_exception_ptr(BoxContentError(std::string(e.what())));
  }
  return nullptr;
}

bool BoxLoader::isEntrysFrame(const char* frame, quint32 length, const BoxEntry& entry) const {
  if (length != entry.length || length < 8) return false;
  const quint32 checksum = BinaryWriter::checksum(frame, length - 4);
  return qFromLittleEndian<quint32>(frame) == length && checksum == entry.checksum &&
         qFromLittleEndian<quint32>(frame + length - 4) == checksum && holdsKey(frame, length, entry.key);
}

void BoxLoader::sortFrames(LoadedBox& box) {
  BoxEntries frames;
  frames.swap(box.entries);
  // Stable: frames of one key keep their file order.
  std::stable_sort(frames.begin(), frames.end(), [](const BoxEntry& a, const BoxEntry& b) { return a.key < b.key; });
  box.entries.reserve(frames.size());
  for (std::size_t i = 0; i < frames.size();) {
    std::optional<BoxEntry> live;
    // The frames of one key, found before any is moved from.
    std::size_t end = i + 1;
    while (end < frames.size() && frames[end].key == frames[i].key) ++end;
    for (; i < end; ++i) {
      if (live) ++box.deleted;
      if (frames[i].removes) live.reset();
      else live = std::move(frames[i]);
    }
    if (live) box.entries.push_back(std::move(*live));
  }
  box.entries.shrink_to_fit();
}

}  // namespace boxstore
