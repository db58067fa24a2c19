/*
 * Keeps the open boxes of one folder in a map by lower-case name, so "Users" and "users" give the
 * same shared Box. openBox returns the box already in the map, or reads it through readBox and
 * registers it with adopt. box only looks up and throws when nothing is there.
 */
#include "boxstore/box_store.h"

#include <QDir>

#include "box_file.h"
#include "boxstore/box_error.h"

namespace boxstore {

BoxStore::BoxStore() = default;

BoxStore::~BoxStore() { closeAll(); }

void BoxStore::init(const QString& folder) {
  QString path = folder;
  // One trailing separator goes: "data/" becomes "data", while a lone "/" stays the root.
  if (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))) path.chop(1);
  folder_ = path;
}

QString BoxStore::folder() const { return folder_; }

std::shared_ptr<Box> BoxStore::openBox(const QString& name) {
  if (const auto it = open_.find(name.toLower()); it != open_.end()) return it->second;
  return adopt(readBox(name));
}

std::shared_ptr<Box> BoxStore::readBox(const QString& name) {
  const QString lower = name.toLower();
  if (folder_.isEmpty())
    throw BoxError(QStringLiteral("The box store has no folder. Initialise it before opening box \"%1\".").arg(lower));
  if (!QDir().mkpath(folder_)) throw BoxError(QStringLiteral("Could not create the box folder %1.").arg(folder_));
  return BoxFile::open(*this, lower);
}

std::shared_ptr<Box> BoxStore::adopt(std::shared_ptr<Box> box) {
  open_.emplace(box->name(), box);
  return box;
}

std::shared_ptr<Box> BoxStore::box(const QString& name) const {
  const auto it = open_.find(name.toLower());
  if (it == open_.end())
    throw BoxError(QStringLiteral("Box \"%1\" is not open. Did you forget to open it?").arg(name.toLower()));
  return it->second;
}

bool BoxStore::isBoxOpen(const QString& name) const { return open_.count(name.toLower()) > 0; }

void BoxStore::closeAll() {
  // Walks a copy: forget erases from open_, which would break this loop if a box called it while
  // closing.
  const auto boxes = open_;
  for (const auto& [name, box] : boxes) box->close();
  open_.clear();
}

void BoxStore::forget(const QString& lowerName) { open_.erase(lowerName); }

}  // namespace boxstore
