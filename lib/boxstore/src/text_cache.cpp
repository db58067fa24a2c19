/*
 * Decodes short ASCII texts through a direct-mapped cache, so a repeat gets the string already
 * held.
 */
#include "text_cache.h"

#include <QHashFunctions>
#include <QLatin1StringView>

namespace boxstore {

QString TextCache::ascii(const char* text, std::size_t size) {
  if (size == 0 || size > kMaxBytes) return QString::fromLatin1(text, qsizetype(size));
  const QLatin1StringView view(text, qsizetype(size));
  const std::size_t hash = qHash(QByteArrayView(text, qsizetype(size)));
  Slot& slot = slots_[hash % slots_.size()];
  // Two texts can share a hash, so the characters are compared too.
  if (slot.hash == hash && slot.text == view) return slot.text;
  slot.hash = hash;
  slot.text = QString(view);
  return slot.text;
}

}  // namespace boxstore
