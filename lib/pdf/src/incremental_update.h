#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <qpdf/QPDFObjectHandle.hh>

#include <utility>
#include <vector>

class QPDF;

namespace pdf {

// An incremental update appended to a PDF's bytes: objects written after the original, then a
// cross-reference section and a trailer that points back at the original's. The original bytes
// stay as they are, so every signature in them still covers what it signed.
class IncrementalUpdate {
 public:
  // Starts after `original`, whose objects `qpdf` has open.
  IncrementalUpdate(const QByteArray& original, QPDF& qpdf);

  // Appends the indirect object as it now stands (a stream with its raw data).
  void write(QPDFObjectHandle object);
  // Appends stream `id`: `dictionary` (its /Length set here) and `data` as they are.
  void writeStream(int id, QPDFObjectHandle dictionary, QByteArrayView data, int generation = 0);
  // Appends object `id` with the given body, between "obj" and "endobj".
  void writeRaw(int id, const QByteArray& body, int generation = 0);
  // The cross-reference section and the trailer; the bytes are complete after this.
  void finish();

  QByteArray& bytes() { return out_; }

 private:
  QByteArray original_;
  QPDF& qpdf_;
  QByteArray out_;
  std::vector<std::pair<std::pair<int, int>, qsizetype>> offsets_;  // (id, generation), offset
};

}  // namespace pdf
