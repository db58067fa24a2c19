#pragma once

#include <cstddef>
#include <memory>

#include <QtEndian>
#include <QtGlobal>

#include "format.h"

class QFile;

namespace boxstore {

// Reads the frames of a data file in file order through a small window. The window is read
// again and again rather than the file being mapped: touching every page of a mapping costs
// more than copying the pages into a window that stays in the cache, and the heap hands the
// same window to the next box opened. Throws BoxError when the file cannot be read.
class FrameReader {
 public:
  // Reads `size` bytes of `file`, which must stay open and unchanged while this lives.
  FrameReader(QFile& file, qint64 size);
  ~FrameReader();
  FrameReader(const FrameReader&) = delete;
  FrameReader& operator=(const FrameReader&) = delete;

  // The next frame whole, valid until the next call, or null at the end of the file or at a
  // frame whose length cannot be right (too short, or past the end). `offset` is the frame's.
  const char* next(quint32& length, qint64& offset) {
    // Most frames lie in the window whole.
    const qint64 at = next_ - windowStart_;
    if (at >= 0 && windowBytes_ - at >= 4) {
      const char* frame = window_.get() + at;
      length = qFromLittleEndian<quint32>(frame);
      if (length >= format::kMinFrameLength && qint64(length) <= windowBytes_ - at) {
        offset = next_;
        next_ += length;
        return frame;
      }
    }
    return nextAcross(length, offset);
  }
  // The frame of `length` bytes at `offset`, which must lie within the size given, valid until the
  // next call. Frames asked for in rising offsets are read through the window as next() reads them.
  const char* frameAt(qint64 offset, quint32 length) {
    hold(offset, length);
    return window_.get() + (offset - windowStart_);
  }
  // About how many frames the file holds, from those in the first window (all of them, when the
  // window holds the whole file), so that their room can be taken before they are read.
  std::size_t estimateFrames();

 private:
  // next() for a frame that is not in the window whole.
  const char* nextAcross(quint32& length, qint64& offset);
  // Makes bytes [from, from + count) of the file lie in the window.
  void hold(qint64 from, qint64 count);

  QFile& file_;
  qint64 size_ = 0;
  qint64 next_ = 0;         // of the next frame in the file
  qint64 windowStart_ = 0;  // of the window's first byte in the file
  qint64 windowBytes_ = 0;  // read into the window
  qint64 capacity_ = 0;
  std::unique_ptr<char[]> window_;
};

}  // namespace boxstore
