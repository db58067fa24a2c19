#pragma once

#include <map>
#include <memory>

#include <QString>

#include "boxstore/adapter_registry.h"
#include "boxstore/box.h"

namespace boxstore {

// The store: one folder of box files and one adapter registry. The app keeps one
// instance for its lifetime (a separate execution context keeps its own).
class BoxStore {
 public:
  BoxStore();
  ~BoxStore();  // closes every open box
  BoxStore(const BoxStore&) = delete;
  BoxStore& operator=(const BoxStore&) = delete;

  static constexpr const char* kFolderName = "veltrane_boxes";
  static constexpr const char* kDataExtension = ".box";

  void init(const QString& folder);  // a trailing separator is dropped
  QString folder() const;

  AdapterRegistry& registry() { return registry_; }
  const AdapterRegistry& registry() const { return registry_; }
  void registerAdapter(std::shared_ptr<const TypeAdapter> adapter) { registry_.registerAdapter(std::move(adapter)); }
  bool isAdapterRegistered(int typeId) const { return registry_.isAdapterRegistered(typeId); }

  // Opens (or returns the already open) box; names are case-insensitive.
  std::shared_ptr<Box> openBox(const QString& name);
  // openBox in two steps, so that several boxes can be read at once, each on a thread of its own.
  // readBox reads a box from its file as openBox would, without making it the store's: it may run
  // on any thread, beside other readBox calls, while nothing else uses the store. adopt, on the
  // store's thread, makes a box that readBox returned the store's open box of its name. (Two boxes
  // of one name cannot both be read: the second finds the box locked.)
  std::shared_ptr<Box> readBox(const QString& name);
  std::shared_ptr<Box> adopt(std::shared_ptr<Box> box);
  // Throws when the box is not open.
  std::shared_ptr<Box> box(const QString& name) const;
  bool isBoxOpen(const QString& name) const;
  void closeAll();

 private:
  friend class BoxFile;
  void forget(const QString& lowerName);
  QString folder_;
  AdapterRegistry registry_;
  std::map<QString, std::shared_ptr<Box>> open_;
};

}  // namespace boxstore
