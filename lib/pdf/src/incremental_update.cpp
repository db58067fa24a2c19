#include "incremental_update.h"

#include <QList>

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pdf {

namespace {

// The offset the file's last startxref names: the update's /Prev.
long long incrementalLastXref(const QByteArray& pdf) {
  const qsizetype at = pdf.lastIndexOf("startxref");
  if (at < 0) throw std::runtime_error("The document has no cross-reference");
  bool ok = false;
  const long long offset =
      pdf.mid(at + 9, 32).trimmed().split('\n').value(0).trimmed().split('\r').value(0).toLongLong(&ok);
  if (!ok) throw std::runtime_error("The document's cross-reference offset is unreadable");
  return offset;
}

// A stream's data as the update stores it: what has no filter yet is compressed, as a full save
// compresses it, so that each update costs what the first save did.
std::shared_ptr<Buffer> incrementalStreamData(QPDFObjectHandle stream, QPDFObjectHandle& dictionary) {
  std::shared_ptr<Buffer> raw = stream.getRawStreamData();
  if (!dictionary.getKey("/Filter").isNull() || raw->getSize() == 0) return raw;
  Pl_Buffer packed("update stream");
  Pl_Flate flate("update stream", &packed, Pl_Flate::a_deflate);
  flate.write(raw->getBuffer(), raw->getSize());
  flate.finish();
  dictionary.replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
  dictionary.removeKey("/DecodeParms");
  return std::shared_ptr<Buffer>(packed.getBuffer());
}

}  // namespace

IncrementalUpdate::IncrementalUpdate(const QByteArray& original, QPDF& qpdf) : original_(original), qpdf_(qpdf) {
  // Room for an update as large as the original, taken once: growing a long document's bytes
  // later would hold the old copy and the new one at once. Room not written costs no memory.
  out_.reserve(2 * original.size() + 64 * 1024);
  out_ += original;
  if (!out_.endsWith('\n')) out_ += '\n';
}

void IncrementalUpdate::write(QPDFObjectHandle object) {
  if (!object.isStream()) {
    writeRaw(object.getObjectID(), QByteArray::fromStdString(object.unparseResolved()), object.getGeneration());
    return;
  }
  QPDFObjectHandle dictionary = object.getDict().shallowCopy();
  const std::shared_ptr<Buffer> data = incrementalStreamData(object, dictionary);
  writeStream(object.getObjectID(), dictionary,
              QByteArrayView(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize())),
              object.getGeneration());
}

void IncrementalUpdate::writeStream(int id, QPDFObjectHandle dictionary, QByteArrayView data, int generation) {
  dictionary.replaceKey("/Length", QPDFObjectHandle::newInteger(qint64(data.size())));
  QByteArray body = QByteArray::fromStdString(dictionary.unparse()) + "\nstream\n";
  body += data;
  writeRaw(id, body + "\nendstream", generation);
}

void IncrementalUpdate::writeRaw(int id, const QByteArray& body, int generation) {
  offsets_.push_back({{id, generation}, out_.size()});
  out_ += QByteArray::number(id) + ' ' + QByteArray::number(generation) + " obj\n" + body + "\nendobj\n";
}

void IncrementalUpdate::finish() {
  QPDFObjectHandle trailer = qpdf_.getTrailer();
  int size = trailer.getKey("/Size").isInteger() ? trailer.getKey("/Size").getIntValueAsInt() : 0;
  for (const auto& [object, offset] : offsets_) size = std::max(size, object.first + 1);
  std::sort(offsets_.begin(), offsets_.end());
  const qsizetype xref = out_.size();
  out_ += "xref\n";
  for (const auto& [object, offset] : offsets_)
    out_ += QByteArray::number(object.first) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + ' ' +
            QByteArray::number(object.second).rightJustified(5, '0') + " n \n";
  QPDFObjectHandle update = QPDFObjectHandle::newDictionary();
  update.replaceKey("/Size", QPDFObjectHandle::newInteger(size));
  update.replaceKey("/Root", qpdf_.getRoot());
  for (const char* key : {"/Info", "/ID"})
    if (trailer.hasKey(key)) update.replaceKey(key, trailer.getKey(key));
  update.replaceKey("/Prev", QPDFObjectHandle::newInteger(incrementalLastXref(original_)));
  out_ += "trailer\n" + QByteArray::fromStdString(update.unparse()) + "\nstartxref\n" + QByteArray::number(xref) +
          "\n%%EOF\n";
}

}  // namespace pdf
