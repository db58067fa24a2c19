#include "frame_reader.h"

#include <algorithm>
#include <utility>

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

FrameReader::FrameReader(QFile& file, qint64 size, bool whole)
    : file_(file), size_(size), whole_(whole && size <= kWholeFile) {}

FrameReader::~FrameReader() = default;

const char* FrameReader::nextAcross(quint32& length, qint64& offset) {
  if (size_ - next_ < 4) return nullptr;
  hold(next_, 4);
  const char* frame = window_.data() + (next_ - windowStart_);
  length = qFromLittleEndian<quint32>(frame);
  if (length < format::kMinFrameLength || qint64(length) > size_ - next_) return nullptr;
  hold(next_, length);
  frame = window_.data() + (next_ - windowStart_);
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
    const quint32 length = qFromLittleEndian<quint32>(window_.data() + at);
    if (length < format::kMinFrameLength || qint64(length) > size_ - at) return frames;  // a bad frame ends the file
    if (qint64(length) > windowBytes_ - at) break;
    at += length;
    ++frames;
  }
  if (windowBytes_ == size_) return frames;
  // The rest of the file, at the first window's bytes per frame.
  if (frames == 0) return 1 + std::size_t(size_ / std::max<qint64>(1, qFromLittleEndian<quint32>(window_.data())));
  return std::size_t((double(size_) * double(frames) + double(at) - 1) / double(at));
}

void FrameReader::read(qint64 from, char* to, qint64 count) {
  if (!file_.seek(from) || file_.read(to, count) != count)
    throw BoxError(QStringLiteral("Could not read box file %1: %2.").arg(file_.fileName(), file_.errorString()));
}

FileBytes FrameReader::takeWhole() {
  if (!whole_ || windowStart_ != 0 || windowBytes_ != size_) return {};
  whole_ = false;
  capacity_ = windowBytes_ = 0;
  return std::move(window_);
}

void FrameReader::hold(qint64 from, qint64 count) {
  if (from >= windowStart_ && from + count <= windowStart_ + windowBytes_) return;
  if (whole_) {
    // Into room for the whole file, read on a window at a time, so that each part is walked
    // while it is still in the cache.
    if (!window_.data()) {
      window_ = FileBytes(std::size_t(size_));
      capacity_ = size_;
    }
    const qint64 want = std::min(size_ - windowBytes_, std::max(kWindow, from + count - windowBytes_));
    read(windowBytes_, window_.data() + windowBytes_, want);
    windowBytes_ += want;
    return;
  }
  // A frame larger than the window gets a window of its own size; a file read whole, one of
  // the file's.
  const qint64 capacity = whole_ ? size_ : std::max(kWindow, count);
  if (capacity > capacity_) {
    window_ = FileBytes();
    window_ = FileBytes(std::size_t(capacity));
    capacity_ = capacity;
  }
  const qint64 want = std::min(capacity_, size_ - from);
  read(from, window_.data(), want);
  windowStart_ = from;
  windowBytes_ = want;
}

}  // namespace boxstore
