/*
 * Lays a document's pages out in a scrolling viewport and fills them with pictures rendered on a
 * worker. layoutPages() turns page sizes and viewport width into tops_; page places and the range
 * in sight follow from it and the scroll bar's value. Scrolling, resizing and new sizes lead to
 * sightChanged(), which drops far pictures, asks for an unchecked page and calls drawNext(). That
 * starts draw(), which calls drawNext() again when its render is done. sizes_, checked_ and tops_
 * must stay in step.
 */
#include "app/ui/widget/pdf_pages_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QScrollBar>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <algorithm>

#include "app/core/controller/detached_task.h"

namespace {

// A page without a usable size shows as A4.
constexpr double kA4Ratio = 842.0 / 595.0;

// Height for a width of 1: a 612 by 792 page gives about 1.294. The test also keeps a zero width
// out of the division.
double heightRatio(const QSizeF& size) {
  return size.width() > 0 && size.height() > 0 ? size.height() / size.width() : kA4Ratio;
}

}  // namespace

PdfPagesView::PdfPagesView(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Always there, so that the width the pages fit never changes with their number.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  verticalScrollBar()->setSingleStep(40);
  viewport()->setAutoFillBackground(false);
}

void PdfPagesView::setDocument(std::shared_ptr<QPdfDocument> document, QList<QSizeF> pointSizes) {
  document_ = std::move(document);
  sizes_ = std::move(pointSizes);
  tops_.clear();
  checked_ = QBitArray(sizes_.size());
  refused_.clear();
  pictures_.clear();
  // Lets wanted() go out again for a page number that was also the last one asked for in the
  // former document.
  lastWanted_ = -1;
  layoutPages();
  verticalScrollBar()->setValue(0);
  sightChanged();
}

void PdfPagesView::setPointSizes(QList<QSizeF> pointSizes) {
  // Another count would no longer match the bits of checked_ or the page numbers in refused_ and
  // pictures_.
  if (pointSizes.size() != sizes_.size()) return;
  sizes_ = std::move(pointSizes);
  layoutPages();
  viewport()->update();
  // A page whose size changed is drawn again at its new size.
  sightChanged();
}

void PdfPagesView::setChecked(int page) {
  if (page < 0 || page >= pageCount() || checked_.testBit(page)) return;
  checked_.setBit(page);
  const auto [first, last] = pagesInSight();
  if (page >= first && page <= last) {
    viewport()->update(pageRect(page));
    drawNext();
  }
  // The page asked for is done, so the next is looked for: with pages 3 to 5 in sight and just 3
  // checked, wanted(4) went out, and setChecked(4) now leads to wanted(5).
  if (page == lastWanted_) sightChanged();
}

bool PdfPagesView::isChecked(int page) const { return page >= 0 && page < pageCount() && checked_.testBit(page); }

void PdfPagesView::refuse(int page, const QString& why) {
  if (page < 0 || page >= pageCount() || checked_.testBit(page)) return;
  refused_.insert(page, why);
  viewport()->update();
}

void PdfPagesView::refuseUnchecked(const QString& why) {
  // A page refused earlier keeps the reason it has, whereas refuse() replaces it.
  for (int page = 0; page < pageCount(); ++page)
    if (!checked_.testBit(page) && !refused_.contains(page)) refused_.insert(page, why);
  viewport()->update();
}

QString PdfPagesView::note(int page) const {
  if (page < 0 || page >= pageCount()) return {};
  if (const auto refused = refused_.constFind(page); refused != refused_.cend()) return *refused;
  return checked_.testBit(page) ? QString() : QStringLiteral("Checking this page…");
}

bool PdfPagesView::showsPicture(int page) const {
  const auto picture = pictures_.constFind(page);
  // A picture made for another width or pixel ratio differs in size and counts as absent, so
  // drawNext() renders the page anew.
  return picture != pictures_.cend() && picture->size() == pictureSize(page);
}

int PdfPagesView::pageWidth() const { return std::max(viewport()->width() - 2 * kMargin, 1); }

QRect PdfPagesView::pageRect(int page) const {
  if (page < 0 || page >= pageCount()) return {};
  // tops_ has one entry past the last page, so page + 1 is valid for that page too.
  return QRect(kMargin, tops_[page] - verticalScrollBar()->value(), pageWidth(), tops_[page + 1] - tops_[page] - kGap);
}

QSize PdfPagesView::pictureSize(int page) const { return pageRect(page).size() * devicePixelRatioF(); }

int PdfPagesView::currentPage() const {
  if (pageCount() == 0) return -1;
  // setDocument() clears tops_ before layoutPages() asks for the current page; the sizes disagree
  // then, and the first page stands in.
  if (tops_.size() != pageCount() + 1) return 0;
  // The last page whose top is at or above the viewport's top, its margin counted with it.
  const int top = verticalScrollBar()->value() + kMargin;
  // The search leaves out the last entry, the content's height, so the result is a page. With tops
  // 8 and 842, a scroll value of 834 gives page 1, and 834 is what scrollToPage(1) sets.
  const auto after = std::upper_bound(tops_.cbegin(), tops_.cbegin() + pageCount(), top);
  return std::max(int(after - tops_.cbegin()) - 1, 0);
}

void PdfPagesView::scrollToPage(int page) {
  if (page < 0 || page >= pageCount()) return;
  verticalScrollBar()->setValue(tops_[page] - kMargin);
}

std::pair<int, int> PdfPagesView::pagesInSight() const {
  const int first = currentPage();
  if (first < 0) return {0, -1};
  const int bottom = verticalScrollBar()->value() + viewport()->height();
  int last = first;
  while (last + 1 < pageCount() && tops_[last + 1] < bottom) ++last;
  return {first, last};
}

void PdfPagesView::layoutPages() {
  // Kept at the same place of the same page across a change of width.
  const int page = currentPage();
  // Must be read from the old tops before they are overwritten. With tops 8 and 842, value 400
  // gives 392 / 834 = 0.47; if the page then spans 1660 pixels, the new value is 8 + 780 = 788.
  const double into = page >= 0 && tops_.size() > page + 1 ? double(verticalScrollBar()->value() - tops_[page]) /
                                                                 std::max(tops_[page + 1] - tops_[page], 1)
                                                           : 0;
  const int width = pageWidth();
  tops_.resize(sizes_.size() + 1);
  int top = kMargin;
  for (qsizetype i = 0; i < sizes_.size(); ++i) {
    tops_[i] = top;
    // At width 584 an A4 page is 826 high, so the next top is 8 + 826 + 8 = 842. The minimum of 1
    // keeps a very flat page's place from being empty.
    top += std::max(int(width * heightRatio(sizes_[i])), 1) + kGap;
  }
  tops_[sizes_.size()] = top;
  const int content = top - kGap + kMargin;
  verticalScrollBar()->setRange(0, std::max(content - viewport()->height(), 0));
  verticalScrollBar()->setPageStep(viewport()->height());
  if (page >= 0 && page < pageCount())
    verticalScrollBar()->setValue(tops_[page] + int(into * (tops_[page + 1] - tops_[page])));
}

bool PdfPagesView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize) {
    layoutPages();
    sightChanged();
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void PdfPagesView::scrollContentsBy(int, int) {
  viewport()->update();
  sightChanged();
}

void PdfPagesView::sightChanged() {
  const auto [first, last] = pagesInSight();
  // Only the pictures in sight and one either side are kept: a long document holds a few.
  for (auto it = pictures_.begin(); it != pictures_.end();)
    it = it.key() < first - 1 || it.key() > last + 1 ? pictures_.erase(it) : std::next(it);
  int unchecked = -1;
  for (int page = first; page <= last && unchecked < 0; ++page)
    if (!checked_.testBit(page) && !refused_.contains(page)) unchecked = page;
  const bool asked = unchecked >= 0 && unchecked != lastWanted_;
  // Stored before the signal, so that a slot calling setChecked() at once is compared with the new
  // page. Scrolling on with the same page still unchecked emits nothing more.
  lastWanted_ = unchecked;
  if (asked) emit wanted(unchecked);
  drawNext();
}

void PdfPagesView::drawNext() {
  // One render at a time: draw() resets drawing_ and calls back here, which makes up for calls
  // that returned early.
  if (drawing_ >= 0 || !document_) return;
  const auto [first, last] = pagesInSight();
  for (int page = first; page <= last; ++page) {
    if (checked_.testBit(page) && !showsPicture(page) && !pictureSize(page).isEmpty()) {
      drawing_ = page;
      startDetached(draw(page, pictureSize(page)));
      return;
    }
  }
}

QCoro::Task<> PdfPagesView::draw(int page, QSize size) {
  QPointer<PdfPagesView> self(this);
  // The worker shares the document, which lives until it is done even if this view goes; the
  // picture it hands back is this frame's, and this view's again once it is still there.
  // Made apart from the wait: the compiler destroys a temporary with captures in a co_await twice.
  const QFuture<QImage> drawing =
      QtConcurrent::run([document = document_, page, size] { return document->render(page, size); });
  QImage picture = co_await drawing;
  if (!self) co_return;
  drawing_ = -1;
  const auto [first, last] = pagesInSight();
  // The view may have scrolled on during the render; the limits are those by which sightChanged()
  // keeps pictures.
  if (!picture.isNull() && page >= first - 1 && page <= last + 1) {
    // Makes the image's logical size match pageRect(), since drawImage() is given just a point.
    picture.setDevicePixelRatio(devicePixelRatioF());
    pictures_.insert(page, std::move(picture));
    viewport()->update(pageRect(page));
    emit pictureShown(page);
  }
  // A slot of pictureShown() may have deleted the view.
  if (self) drawNext();
}

void PdfPagesView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), QColor(0xE0, 0xE0, 0xE0));
  const auto [first, last] = pagesInSight();
  for (int page = first; page <= last; ++page) {
    const QRect place = pageRect(page);
    painter.fillRect(place, Qt::white);
    if (const auto picture = pictures_.constFind(page);
        picture != pictures_.cend() && picture->size() == pictureSize(page)) {
      painter.drawImage(place.topLeft(), *picture);
      continue;
    }
    const QString text = note(page);
    if (text.isEmpty()) continue;
    painter.setPen(QColor(0x55, 0x55, 0x55));
    painter.drawText(place.adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, text);
  }
}
