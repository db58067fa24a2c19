#pragma once

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <memory>
#include <optional>
#include <set>
#include <vector>

class QByteArray;
class QPDF;

namespace pdf {

// The pages of a document in order, each read through a QPDF of the walk's own and let go when
// the next is asked for; the QPDF is opened afresh every stretch of pages. qpdf keeps every
// object it resolves for the life of a QPDF, so listing a long document's pages held all of them
// at once: a walk holds one stretch. Only a plain tree is walked (nodes of /Type /Pages with
// /Kids, each met once; leaves indirect /Page objects, each met once, with a media box), whose
// order is the one qpdf lists; any other tree, or a file qpdf has to repair on the way, is left to
// qpdf's own list.
class PageTreeWalk {
 public:
  enum class Step { page, end, notPlain };

  // `bytes` hold an unencrypted PDF and outlive the walk.
  explicit PageTreeWalk(const QByteArray& bytes);
  ~PageTreeWalk();
  PageTreeWalk(const PageTreeWalk&) = delete;
  PageTreeWalk& operator=(const PageTreeWalk&) = delete;

  // Moves to the next page; page() is good until the next call.
  Step next();
  QPDFObjectHandle page() const { return page_; }
  // The QPDF page() belongs to.
  QPDF& qpdf() { return *qpdf_; }

 private:
  struct Node {
    QPDFObjGen id;
    int next = 0;
    bool mediaBox = false;  // whether the node or one above it gives one for its pages
  };

  void reopen();
  Step ended(Step how);

  const QByteArray& bytes_;
  std::unique_ptr<QPDF> qpdf_;
  std::vector<Node> path_;
  std::set<QPDFObjGen> nodes_;
  std::set<QPDFObjGen> leaves_;
  size_t stretch_ = 0;  // pages read through one QPDF
  QPDFObjectHandle page_;
  std::optional<Step> over_;  // set once the walk has ended, and how
};

}  // namespace pdf
