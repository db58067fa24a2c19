// Prints the median time to build and save the header-and-footer excerpt (budget 100 ms) and
// 100 pages of justified Helvetica 13 text (budget 1 s).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "pdf/document.h"
#include "pdf/page.h"
#include "pdf/text_element.h"
#include "samples/pdf/header_and_footer.h"
#include "samples/pdf/pdf_sample_assets.h"

namespace {

constexpr int kRounds = 7;

double medianMs(const std::function<void()>& step) {
  std::vector<double> times;
  for (int i = 0; i < kRounds; ++i) {
    QElapsedTimer timer;
    timer.start();
    step();
    times.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QList<QByteArray> images;
  for (int i = 1; i <= 5; ++i) images << readSampleAsset(QStringLiteral("images/pdf/image%1.jpg").arg(i));
  std::printf("header and footer excerpt: %.1f ms (budget 100 ms)\n",
              medianMs([&] { makeHeaderAndFooterPdf(images); }));

  QStringList words;
  for (int i = 0; i < 100 * 620; ++i) words << (i % 3 == 0 ? "documents" : i % 3 == 1 ? "are" : "streams");
  const QString text = words.join(' ');
  int pages = 0;
  const double ms = medianMs([&] {
    pdf::Document doc;
    pdf::TextElement(text, pdf::Font(pdf::Font::Family::Helvetica, 13), Qt::black, {pdf::TextAlignment::Justify})
        .draw(doc.addPage(), {0, 0, 515, 762});
    doc.save();
    pages = doc.pageCount();
  });
  std::printf("%d justified pages: %.1f ms (budget 1000 ms)\n", pages, ms);
  return 0;
}
