#pragma once

#include <QLibrary>

class QByteArray;
class QString;

// The renderer of --render, in a module of its own beside the checker, loaded on first use.
class PageRenderer {
 public:
  enum class Opened { ready, locked, unreadable, missing };

  PageRenderer() = default;
  PageRenderer(const PageRenderer&) = delete;
  PageRenderer& operator=(const PageRenderer&) = delete;
  ~PageRenderer();

  // `missing` when the module cannot be loaded.
  Opened open(const QString& path, const QByteArray& password);
  int pages() const { return pages_; }
  void draw(int page);

 private:
  QLibrary module_;
  void* document_ = nullptr;
  int pages_ = 0;
  void (*draw_)(void*, int) = nullptr;
  void (*close_)(void*) = nullptr;
};
