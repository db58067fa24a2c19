#pragma once

#include <stdexcept>
#include <string>

#include <QString>

namespace boxstore {

// Every failure of the store reaches the caller as this, with the exact text the
// callers and the log rely on.
class BoxError : public std::runtime_error {
 public:
  explicit BoxError(const QString& message) : std::runtime_error(message.toStdString()) {}
  explicit BoxError(const std::string& message) : std::runtime_error(message) {}
  QString message() const { return QString::fromUtf8(what()); }
};

// A frame whose checksum is right but whose content cannot be decoded (an unknown
// type id, a record its adapter rejects, ...). Repair cannot help; the caller decides.
class BoxContentError : public BoxError {
 public:
  using BoxError::BoxError;
};

// A write that reached the file, and so stays in the box, whose compaction then failed (a
// full disk, say). The data file is as the write left it; the caller must not undo anything.
class BoxCompactionError : public BoxError {
 public:
  using BoxError::BoxError;
};

}  // namespace boxstore
