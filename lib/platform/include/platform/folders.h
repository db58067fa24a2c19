#pragma once

#include <QString>
#include <optional>

namespace platform {

// The standard folders of the current user, created on first use.
QString documentsDir();
QString applicationSupportDir();
QString temporaryDir();

// Points the three folders at subfolders of `root` for its lifetime ("Documents",
// "Application Support", "tmp"); restores the previous folders when it ends.
class FoldersOverride {
 public:
  explicit FoldersOverride(const QString& root);
  ~FoldersOverride();
  FoldersOverride(const FoldersOverride&) = delete;
  FoldersOverride& operator=(const FoldersOverride&) = delete;

  struct Paths {
    QString documents;
    QString applicationSupport;
    QString temporary;
  };

 private:
  std::optional<Paths> previous_;
};

}  // namespace platform
