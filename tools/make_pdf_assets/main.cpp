// Draws the five JPEG images of the header-and-footer PDF sample into a folder:
// image1 the cover, image2..image4 figures of a PDF file's parts, image5 a thin rule.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <cstdio>
#include <exception>

#include "sample_document_assets.h"

namespace {

// Draws the outline and fill first, then swaps the pen for the text colour. The painter keeps the
// changed pen, brush and font, so callers must set their own before drawing anything else.
void box(QPainter& p, const QRectF& r, const QColor& fill, const QString& text, int pixelSize) {
  p.setPen(QPen(QColor(40, 60, 90), 3));
  p.setBrush(fill);
  p.drawRoundedRect(r, 12, 12);
  QFont f = p.font();
  f.setPixelSize(pixelSize);
  p.setFont(f);
  p.setPen(QColor(30, 30, 30));
  p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

QImage cover() {
  QImage image(850, 1284, QImage::Format_RGB32);
  QPainter p(&image);
  // A new QImage has undefined pixels, so the gradient has to cover the whole of it before
  // anything else is drawn.
  QLinearGradient g(0, 0, 0, image.height());
  g.setColorAt(0, QColor(24, 52, 96));
  g.setColorAt(1, QColor(62, 120, 178));
  p.fillRect(image.rect(), g);
  p.setRenderHint(QPainter::Antialiasing);
  // Six overlapping sheets, each 12 right and 40 down from the last, so later ones hide all but
  // the edges of earlier ones. The last spans y 720 to 1020, clear of the line of text at 1080.
  // The text is empty; size 1 is there because a pixel size must be above zero.
  for (int i = 0; i < 6; ++i) box(p, QRectF(170 + i * 12, 520 + i * 40, 510, 300), QColor(240, 244, 250), QString(), 1);
  QFont f = p.font();
  f.setPixelSize(96);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 140, 850, 300), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Inside PDF"));
  f.setPixelSize(40);
  f.setBold(false);
  p.setFont(f);
  p.drawText(QRectF(0, 1080, 850, 120), Qt::AlignCenter, QStringLiteral("Ellis Marrow"));
  return image;
}

QImage parts(const QStringList& names, const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Twenty pixels stay free at top and bottom and the names share the rest. For 1200 high and four
  // names, h is 290: boxes are 274 high, start at 28, 318, 608 and 898, and stand 16 apart.
  const double h = (size.height() - 40.0) / names.size();
  const QColor fills[] = {QColor(214, 230, 250), QColor(225, 244, 220), QColor(252, 236, 210), QColor(240, 222, 246)};
  for (int i = 0; i < names.size(); ++i)
    box(p, QRectF(40, 20 + i * h + 8, size.width() - 80, h - 16), fills[i % 4], names[i], size.width() / 18);
  return image;
}

QImage rule() {
  QImage image(870, 10, QImage::Format_RGB32);
  image.fill(QColor(120, 120, 120));
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Fonts need a live QGuiApplication, so it is created before any image is drawn.
  QGuiApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(folder);
  const QList<QPair<QString, QImage>> images = {
      {QStringLiteral("image1.jpg"), cover()},
      {QStringLiteral("image2.jpg"), parts({QStringLiteral("Header"), QStringLiteral("Body"),
                                            QStringLiteral("Cross-Reference Table"), QStringLiteral("Trailer")},
                                           {990, 1200})},
      {QStringLiteral("image3.jpg"), parts({QStringLiteral("xref"), QStringLiteral("0 6"),
                                            QStringLiteral("0000000000 65535 f"), QStringLiteral("0000000015 00000 n")},
                                           {600, 800})},
      {QStringLiteral("image4.jpg"), parts({QStringLiteral("%PDF-1.7"), QStringLiteral("objects"),
                                            QStringLiteral("xref"), QStringLiteral("trailer %%EOF")},
                                           {990, 800})},
      {QStringLiteral("image5.jpg"), rule()},
  };
  // All five images are already drawn in memory here. The first one that fails to save ends the
  // run with status 1, leaving those written before it in the folder.
  for (const auto& [name, image] : images)
    if (!image.save(QDir(folder).filePath(name), "JPEG", 85)) return 1;
  // A second folder, the assets root, receives the other samples' documents, data and picture.
  if (argc > 2) {
    // The asset builder reports failure by throwing; this turns it into a message and exit status
    // 1.
    try {
      makeSampleDocumentAssets(QDir(QString::fromLocal8Bit(argv[2])));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "make_pdf_assets: %s\n", e.what());
      return 1;
    }
  }
  return 0;
}
