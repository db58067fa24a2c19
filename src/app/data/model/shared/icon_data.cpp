/*
 * Stores an icon as the one Int32 of its code point; check, readObject and writeObject must agree
 * on that layout.
 */
#include "app/data/model/shared/icon_data.h"

std::shared_ptr<IconData> IconAdapter::readObject(boxstore::BinaryReader& reader) const {
  return std::make_shared<IconData>(IconData{reader.readInt32()});
}

void IconAdapter::writeObject(boxstore::BinaryWriter& writer, const IconData& icon) const {
  writer.writeInt32(icon.codePoint);
}

bool IconAdapter::check(boxstore::BinaryReader& reader) const {
  reader.readInt32();
  return true;
}
