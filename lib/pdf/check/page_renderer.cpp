#include "page_renderer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>

PageRenderer::~PageRenderer() {
  if (document_) close_(document_);
  // The module stays loaded to the process's end: unloading Qt's PDF renderer is not supported.
}

PageRenderer::Opened PageRenderer::open(const QString& path, const QByteArray& password) {
  // Beside the checker, never from the library path: the checker runs on files from outside.
  module_.setFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/" VELTRANE_PDF_RENDERER));
  using Open = void* (*)(const char*, const char*, int*, int*);
  const auto open = reinterpret_cast<Open>(module_.resolve("veltranePdfOpen"));
  draw_ = reinterpret_cast<void (*)(void*, int)>(module_.resolve("veltranePdfDraw"));
  close_ = reinterpret_cast<void (*)(void*)>(module_.resolve("veltranePdfClose"));
  if (!open || !draw_ || !close_) return Opened::missing;
  int locked = 0;
  document_ = open(QFile::encodeName(path).constData(), password.constData(), &pages_, &locked);
  if (document_) return Opened::ready;
  return locked ? Opened::locked : Opened::unreadable;
}

void PageRenderer::draw(int page) { draw_(document_, page); }
