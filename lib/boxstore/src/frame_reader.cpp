#include "frame_reader.h"

#include <algorithm>

#include <QFile>
#include <QtEndian>

#include "boxstore/box_error.h"
#include "format.h"

namespace boxstore {

namespace {
// Below the heap's threshold for a mapping of its own (128 KB), so that a window given back is
// the next one taken, its pages already touched and in the cache.
constexpr qint64 kWindow = qint64(120) << 10;
}  // namespace

FrameReader::FrameReader(QFile& file, qint64 size) : file_(file), size_(size) {}

FrameReader::~FrameReader() = default;

const char* FrameReader::nextAcross(quint32& length, qint64& offset) {
  if (size_ - next_ < 4) return nullptr;
  hold(next_, 4);
  const char* frame = window_.get() + (next_ - windowStart_);
  length = qFromLittleEndian<quint32>(frame);
  if (length < format::kMinFrameLength || qint64(length) > size_ - next_) return nullptr;
  hold(next_, length);
  frame = window_.get() + (next_ - windowStart_);
  offset = next_;
  next_ += length;
  return frame;
}

std::size_t FrameReader::estimateFrames() {
  if (size_ < 4) return 0;
  hold(0, std::min(kWindow, size_));
  std::size_t frames = 0;
  qint64 at = 0;
  while (windowBytes_ - at >= 4) {
    const quint32 length = qFromLittleEndian<quint32>(window_.get() + at);
    if (length < format::kMinFrameLength || qint64(length) > size_ - at) return frames;  // a bad frame ends the file
    if (qint64(length) > windowBytes_ - at) break;
    at += length;
    ++frames;
  }
  if (windowBytes_ == size_) return frames;
  // The rest of the file, at the first window's bytes per frame.
  if (frames == 0) return 1 + std::size_t(size_ / std::max<qint64>(1, qFromLittleEndian<quint32>(window_.get())));
  return std::size_t((double(size_) * double(frames) + double(at) - 1) / double(at));
}

void FrameReader::hold(qint64 from, qint64 count) {
  if (from >= windowStart_ && from + count <= windowStart_ + windowBytes_) return;
  // A frame larger than the window gets a window of its own size.
  const qint64 capacity = std::max(kWindow, count);
  if (capacity > capacity_) {
    window_.reset();
    window_ = std::make_unique_for_overwrite<char[]>(std::size_t(capacity));
    capacity_ = capacity;
  }
  // The file may have been cut since its size was taken: what lies before the cut still reads.
  const qint64 want = std::min(capacity_, size_ - from);
  const qint64 got = file_.seek(from) ? file_.read(window_.get(), want) : -1;
  windowStart_ = from;
  windowBytes_ = std::max<qint64>(got, 0);
  if (got < count)
    throw BoxError(QStringLiteral("Could not read box file %1: %2.")
                       .arg(file_.fileName(), got < 0 ? file_.errorString() : QStringLiteral("it ends too soon")));
}

}  // namespace boxstore
