#pragma once

#include <type_traits>
#include <vector>

#include <QtGlobal>

#include "boxstore/value.h"
#include "entry_key.h"
#include "large_allocator.h"

namespace boxstore {

// One key of an open box: its value and where its frame lies in the data file.
struct BoxEntry {
  EntryKey key;
  // The object put or decoded at open, which every reader gets. While `unread`, nothing: the
  // value is decoded from its frame when first asked for.
  mutable Value value;
  qint64 offset = -1;    // of the frame in the data file
  quint32 length = 0;    // of the frame
  quint32 checksum = 0;  // of the frame as written: a frame read again must still be this one
  mutable bool unread = false;
  bool removes = false;  // a delete frame, while a file is loaded
};

// Entries move when their vector grows: never copied, which would copy text keys.
static_assert(std::is_nothrow_move_constructible_v<BoxEntry>);

// The entries of a box, sorted by key; a big box's in huge pages.
using BoxEntries = std::vector<BoxEntry, LargeAllocator<BoxEntry>>;

}  // namespace boxstore
