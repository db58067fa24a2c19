/*
 * Stores an AlertAttachmentType as a 32-bit index and refuses an index outside the enum, by an
 * exception on reading and by false on checking.
 */
#include "app/data/model/shared/enum_adapters.h"

#include <boxstore/box_error.h>

std::shared_ptr<AlertAttachmentType> AlertAttachmentTypeAdapter::readObject(boxstore::BinaryReader& reader) const {
  const qint32 index = reader.readInt32();
  // The range must be tested before the cast below; with three values, 2 passes while 3 and -1
  // throw.
  if (index < 0 || index >= enumCount<AlertAttachmentType>()) {
    throw boxstore::BoxError(QStringLiteral("AlertAttachmentType number %1 is out of range.").arg(index));
  }
  return std::make_shared<AlertAttachmentType>(AlertAttachmentType(index));
}

void AlertAttachmentTypeAdapter::writeObject(boxstore::BinaryWriter& writer, const AlertAttachmentType& value) const {
  writer.writeInt32(qint32(value));
}

// Uses the same range as readObject; the two must change together, or a value could pass here and
// still throw there.
bool AlertAttachmentTypeAdapter::check(boxstore::BinaryReader& reader) const {
  const qint32 index = reader.readInt32();
  return index >= 0 && index < enumCount<AlertAttachmentType>();
}
