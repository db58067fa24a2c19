#pragma once

#include <QString>

namespace boxstore {

// Room for the texts a box decodes at open: many short texts share one allocation of Qt's own
// kind instead of one allocation each. Each text is an ordinary QString that holds a reference
// to its chunk, as a string that has lost its first characters does: the chunk is freed with the
// last text in it, on whatever thread that is, and a text that changes copies itself out first
// (or, as the chunk's only holder, changes in place). Texts end in a 0, as every QString does.
// Filled on one thread.
class TextArena {
 public:
  TextArena() = default;
  ~TextArena() { letGo(); }
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;

  // Longer texts are better allocated on their own: they would leave much of a chunk unused.
  static constexpr qsizetype kMaxUnits = 512;

  // Room for up to `units` (at most kMaxUnits) UTF-16 units and the 0 after them, to be written
  // before take().
  char16_t* room(qsizetype units) {
    if (end_ - next_ <= units) newChunk();
    return next_;
  }
  // The text of the first `units` units of the room handed out last (no more than asked for).
  QString take(qsizetype units) {
    char16_t* text = next_;
    text[units] = 0;
    next_ += units + 1;
    ++taken_;
    // The chunk's count holds a reference for each text it can take (see newChunk).
    return QString(QStringPrivate(chunk_, text, units));
  }

 private:
  static constexpr qsizetype kChunkUnits = 16 * 1024 - 64;  // 32 KB, the header included

  // Gives the chunk up and takes a new one. A chunk's count is raised once, at its start, by as
  // many texts as it can hold; the texts not taken are given back when the chunk is given up.
  // One atomic step per chunk, not one per text.
  void newChunk();
  void letGo();

  QTypedArrayData<char16_t>* chunk_ = nullptr;
  char16_t* next_ = nullptr;
  char16_t* end_ = nullptr;
  int mostTexts_ = 0;  // of the chunk: a text takes at least one unit, its 0
  int taken_ = 0;
};

}  // namespace boxstore
