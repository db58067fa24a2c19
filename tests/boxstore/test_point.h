/*
 * Gives the box tests a record type and the adapter that stores it. writeObject and readObject
 * share one layout, a field count followed by pairs of field number and value, and check walks
 * that layout without building a point. The three must therefore change together.
 */
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include <QString>

#include "boxstore/box_error.h"
#include "boxstore/type_adapter.h"

// A small two-field record for the record tag.
struct Point {
  qint64 id = 0;
  std::optional<QString> label;  // must be set before storing
};

class PointAdapter : public boxstore::TypedAdapter<Point> {
 public:
  // Without `checks` the store cannot vouch for a stored point and reads it at open.
  explicit PointAdapter(int typeId = 5, bool checks = true) : typeId_(typeId), checks_(checks) {}
  int typeId() const override { return typeId_; }

  bool check(boxstore::BinaryReader& reader) const override {
    if (!checks_) return false;
    const int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
      const int field = reader.readByte();
      // Peeking leaves the value in place for checkValue. A field number other than 0 or 1 passes
      // if its value does.
      const auto kind = reader.peekKind();
      if ((field == 0 && kind != boxstore::Value::Kind::Int) || (field == 1 && kind != boxstore::Value::Kind::Text))
        return false;
      if (!reader.checkValue()) return false;
    }
    return true;
  }

 protected:
  std::shared_ptr<Point> readObject(boxstore::BinaryReader& reader) const override {
    auto point = std::make_shared<Point>();
    const int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
      const int field = reader.readByte();
      // Read before the field number is looked at, so an unknown field is stepped over and the
      // next one starts at the right byte.
      const boxstore::Value value = reader.read();
      if (field == 0) {
        if (!value.isInt()) throw boxstore::BoxError(QStringLiteral("Point.id is not an integer."));
        point->id = value.toInt();
      } else if (field == 1) {
        if (value.kind() != boxstore::Value::Kind::Text)
          throw boxstore::BoxError(QStringLiteral("Point.label is not a string."));
        point->label = value.toText();
      }
    }
    return point;
  }
  void writeObject(boxstore::BinaryWriter& writer, const Point& point) const override {
    // Thrown before this method writes a byte.
    if (!point.label) throw boxstore::BoxError(QStringLiteral("Field 'label' has not been set."));
    writer.writeByte(2);
    writer.writeByte(0);
    writer.write(point.id);
    writer.writeByte(1);
    writer.write(*point.label);
  }

 private:
  int typeId_;
  bool checks_;
};

inline boxstore::Value makePoint(qint64 id, const QString& label) {
  return boxstore::Value::object(std::make_shared<Point>(Point{id, label}));
}
