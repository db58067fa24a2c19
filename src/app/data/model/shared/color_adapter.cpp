/*
 * Converts between a QColor and its 32-bit number, alpha included: opaque red is written as
 * 0xFFFF0000.
 */
#include "app/data/model/shared/color_adapter.h"

std::shared_ptr<QColor> ColorAdapter::readObject(boxstore::BinaryReader& reader) const {
  return std::make_shared<QColor>(QColor::fromRgba(reader.readUint32()));
}

void ColorAdapter::writeObject(boxstore::BinaryWriter& writer, const QColor& color) const {
  writer.writeUint32(color.rgba());
}

// Any 32-bit number is a colour, so there is no value to reject.
bool ColorAdapter::check(boxstore::BinaryReader& reader) const {
  reader.readUint32();
  return true;
}
