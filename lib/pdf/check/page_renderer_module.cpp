// The checker's renderer, loaded only by --render: the text and edit checks start without the
// GUI libraries the renderer brings. A C interface, so that nothing but plain values and an
// opaque handle crosses between the checker and this module.
#include <QByteArray>
#include <QPdfDocument>
#include <QSize>
#include <QString>

extern "C" {

// The document at `path`, or null with `*locked` set when the password was wrong; `*pages` is
// the renderer's own count.
Q_DECL_EXPORT void* veltranePdfOpen(const char* path, const char* password, int* pages, int* locked) {
  auto* document = new QPdfDocument;
  document->setPassword(QString::fromUtf8(password));
  document->load(QString::fromLocal8Bit(path));
  *locked = document->error() == QPdfDocument::Error::IncorrectPassword;
  *pages = document->pageCount();
  if (document->status() == QPdfDocument::Status::Ready) return document;
  delete document;
  return nullptr;
}

// Draws `page` as the viewer does: a small picture decodes its content and images as a large one.
Q_DECL_EXPORT void veltranePdfDraw(void* document, int page) {
  static_cast<QPdfDocument*>(document)->render(page, QSize(24, 32));
}

Q_DECL_EXPORT void veltranePdfClose(void* document) { delete static_cast<QPdfDocument*>(document); }
}
