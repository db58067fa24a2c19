#pragma once

#include <memory>
#include <typeindex>

#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "boxstore/value.h"

namespace boxstore {

// The contract between the store and a record or enum type: a type id (0 to 223),
// the C++ type it serves, and read / write of the payload after the tag byte. The objects
// read are plain shared data (no QObject, nothing bound to a thread): the last holder of a
// record may release it on any thread. A read makes its object with BinaryReader::make, so
// that the records a box decodes at open share one block of memory.
class TypeAdapter {
 public:
  virtual ~TypeAdapter() = default;
  virtual int typeId() const = 0;
  virtual std::type_index valueType() const = 0;
  virtual Object read(BinaryReader& reader) const = 0;
  virtual void write(BinaryWriter& writer, const Object& object) const = 0;
  // Moves past one payload without building the object: true only when read() would accept
  // it. An adapter that cannot tell cheaply answers false. The store asks first for every record
  // it opens: a record the check vouches for is left unread and built when first asked for (and
  // fails then, not the open, if read() refuses it); any other is read at open.
  virtual bool check(BinaryReader& reader) const {
    (void)reader;
    return false;
  }
};

// Typed convenience base: implement readObject / writeObject for T.
template <class T>
class TypedAdapter : public TypeAdapter {
 public:
  std::type_index valueType() const final { return std::type_index(typeid(T)); }
  Object read(BinaryReader& reader) const final { return Object::of<T>(readObject(reader)); }
  void write(BinaryWriter& writer, const Object& object) const final { writeObject(writer, *object.as<T>()); }

 protected:
  virtual std::shared_ptr<T> readObject(BinaryReader& reader) const = 0;
  virtual void writeObject(BinaryWriter& writer, const T& object) const = 0;
};

}  // namespace boxstore
