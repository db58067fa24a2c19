#include "page_tree_walk.h"

#include <QByteArray>

#include <qpdf/QPDF.hh>

#include <algorithm>

namespace pdf {

namespace {

// Pages read through one QPDF: what they resolved goes with it when it is opened afresh. Each
// opening reads the whole cross-reference again, so a long tree goes in a few stretches, as its
// count says (which only sizes them).
constexpr size_t kLeastWalkStretch = 2048;
constexpr size_t kMostWalkStretch = 8192;
constexpr size_t kWalkStretches = 4;
// Deeper than any writer nests a page tree.
constexpr size_t kWalkDepth = 256;

}  // namespace

PageTreeWalk::PageTreeWalk(const QByteArray& bytes) : bytes_(bytes) {
  reopen();
  QPDFObjectHandle root = qpdf_->getRoot().getKey("/Pages");
  if (!root.isIndirect() || !root.isDictionary() || !root.getKey("/Type").isNameAndEquals("/Pages")) {
    over_ = Step::notPlain;
    return;
  }
  QPDFObjectHandle count = root.getKey("/Count");
  const size_t pages = count.isInteger() ? size_t(std::max<long long>(count.getIntValue(), 0)) : 0;
  stretch_ = std::clamp(pages / kWalkStretches, kLeastWalkStretch, kMostWalkStretch);
  nodes_.insert(root.getObjGen());
  path_.push_back({root.getObjGen(), 0, root.getKey("/MediaBox").isRectangle()});
}

PageTreeWalk::~PageTreeWalk() = default;

void PageTreeWalk::reopen() {
  page_ = QPDFObjectHandle();
  qpdf_ = std::make_unique<QPDF>();
  qpdf_->setSuppressWarnings(true);
  qpdf_->processMemoryFile("document", bytes_.constData(), size_t(bytes_.size()));
}

PageTreeWalk::Step PageTreeWalk::ended(Step how) {
  page_ = QPDFObjectHandle();
  over_ = how;
  return how;
}

PageTreeWalk::Step PageTreeWalk::next() {
  if (over_) return *over_;
  if (qpdf_->anyWarnings()) return ended(Step::notPlain);
  if (page_.isInitialized()) {
    // The page the caller is done with goes; its stretch's other objects go with the QPDF.
    qpdf_->replaceObject(page_.getObjGen(), QPDFObjectHandle::newNull());
    page_ = QPDFObjectHandle();
    if (leaves_.size() % stretch_ == 0) reopen();
  }
  while (!path_.empty()) {
    Node& node = path_.back();
    QPDFObjectHandle kids = qpdf_->getObject(node.id).getKey("/Kids");
    if (!kids.isArray()) return ended(Step::notPlain);
    if (node.next >= kids.getArrayNItems()) {
      path_.pop_back();
      continue;
    }
    QPDFObjectHandle kid = kids.getArrayItem(node.next++);
    if (!kid.isIndirect() || !kid.isDictionary()) return ended(Step::notPlain);
    if (kid.getKey("/Type").isNameAndEquals("/Pages") || kid.hasKey("/Kids")) {
      // Met once: a node met again would list its pages again, or hold itself.
      if (!kid.getKey("/Type").isNameAndEquals("/Pages") || !nodes_.insert(kid.getObjGen()).second ||
          path_.size() >= kWalkDepth)
        return ended(Step::notPlain);
      path_.push_back({kid.getObjGen(), 0, node.mediaBox || kid.getKey("/MediaBox").isRectangle()});
      continue;
    }
    if (!kid.getKey("/Type").isNameAndEquals("/Page") || !(node.mediaBox || kid.getKey("/MediaBox").isRectangle()) ||
        !leaves_.insert(kid.getObjGen()).second)
      return ended(Step::notPlain);
    if (qpdf_->anyWarnings()) return ended(Step::notPlain);
    page_ = kid;
    return Step::page;
  }
  return ended(qpdf_->anyWarnings() ? Step::notPlain : Step::end);
}

}  // namespace pdf
