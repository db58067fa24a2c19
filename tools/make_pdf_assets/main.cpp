#include "sample_document_assets.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

// make_pdf_assets ASSETS_DIR: writes the PDF samples' files under the assets folder.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pdf_assets ASSETS_DIR\n");
    return 2;
  }
  try {
    makeSampleDocumentAssets(QDir(QString::fromLocal8Bit(argv[1])));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_pdf_assets: %s\n", e.what());
    return 1;
  }
  return 0;
}
