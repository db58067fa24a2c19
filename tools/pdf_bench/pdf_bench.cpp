// Prints the median time to build and save the header-and-footer excerpt (budget 100 ms),
// 100 pages of justified Helvetica 13 text (budget 1 s), and to import form data into a form of
// 100 text fields: JSON with 1,000,000 keys and XFDF nested 100,000 deep (budget 5 s each).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "pdf/document.h"
#include "pdf/form_data.h"
#include "pdf/form_field_builder.h"
#include "pdf/form_fields.h"
#include "pdf/loaded_document.h"
#include "pdf/page.h"
#include "pdf/text_element.h"
#include "samples/pdf/header_and_footer.h"
#include "samples/pdf/pdf_sample_assets.h"

namespace {

// Odd, so the median is one measured round rather than a choice between two middle ones.
constexpr int kRounds = 7;

// Times each call of `step` separately, sorts the times and takes the middle one, so a single slow
// round does not shift the result: 7 rounds give index 3, 3 rounds give index 1. `rounds` must be
// at least 1, since an empty list has no middle element.
double medianMs(const std::function<void()>& step, int rounds = kRounds) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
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
  // Read once, ahead of the timer, so file access is not part of the measured time.
  for (int i = 1; i <= 5; ++i) images << readSampleAsset(QStringLiteral("images/pdf/image%1.jpg").arg(i));
  std::printf("header and footer excerpt: %.1f ms (budget 100 ms)\n",
              medianMs([&] { makeHeaderAndFooterPdf(images); }));

  QStringList words;
  for (int i = 0; i < 100 * 620; ++i) words << (i % 3 == 0 ? "documents" : i % 3 == 1 ? "are" : "streams");
  const QString text = words.join(' ');
  int pages = 0;
  // Kept as its own statement because the lambda sets `pages`: inside the printf call, the order
  // of evaluating the arguments would be unspecified. Each round starts a new document, so pages
  // do not add up across rounds.
  const double ms = medianMs([&] {
    pdf::Document doc;
    pdf::TextElement(text, pdf::Font(pdf::Font::Family::Helvetica, 13), Qt::black, {pdf::TextAlignment::Justify})
        .draw(doc.addPage(), {0, 0, 515, 762});
    doc.save();
    pages = doc.pageCount();
  });
  std::printf("%d justified pages: %.1f ms (budget 1000 ms)\n", pages, ms);

  // A form of 100 text fields; the data names each of them once among the rest.
  QByteArray form;
  {
    pdf::Document doc;
    doc.addPage();
    pdf::LoadedDocument loaded(doc.save());
    pdf::FormFieldBuilder builder(loaded);
    // Four fields to a row, by remainder and integer division: i = 99 falls in column 3, row 24,
    // at x 370, y 586.
    for (int i = 0; i < 100; ++i)
      builder.addText(0, QStringLiteral("f%1").arg(i), QRectF(10 + (i % 4) * 120, 10 + (i / 4) * 24, 110, 20));
    form = loaded.save();
  }
  // Every round loads the form again, so no import sees values left by an earlier one; the load
  // therefore counts towards the time.
  auto importMs = [&](const QByteArray& data, pdf::FormDataFormat format) {
    return medianMs(
        [&] {
          pdf::LoadedDocument document(form);
          pdf::FormFields fields(document);
          pdf::importFormData(fields, data, format);
        },
        3);
  };
  QByteArray json = "{";
  // Every 10,000th key names a form field: i = 20000 writes "f2" with "value 20000", while i =
  // 20001 writes "key20001".
  for (int i = 0; i < 1000000; ++i)
    json += (i ? ",\"" : "\"") +
            (i % 10000 == 0 ? "f" + QByteArray::number(i / 10000) : "key" + QByteArray::number(i)) + "\":\"value " +
            QByteArray::number(i) + '"';
  json += '}';
  std::printf("JSON import, 1,000,000 keys: %.1f ms (budget 5000 ms)\n", importMs(json, pdf::FormDataFormat::json));
  QByteArray xfdf = "<?xml version=\"1.0\"?><xfdf xmlns=\"http://ns.adobe.com/xfdf/\"><fields>";
  constexpr int depth = 100000;
  for (int i = 0; i < depth; ++i) xfdf += "<field name=\"n" + QByteArray::number(i % 10) + "\">";
  xfdf += "<value>deep</value>";
  for (int i = 0; i < depth; ++i) xfdf += "</field>";
  // A sibling after the nest, and the one name here that the form has.
  xfdf += "<field name=\"f0\"><value>shallow</value></field></fields></xfdf>";
  std::printf("XFDF import, 100,000 nested fields: %.1f ms (budget 5000 ms)\n",
              importMs(xfdf, pdf::FormDataFormat::xfdf));
  return 0;
}
