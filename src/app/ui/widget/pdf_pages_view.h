#pragma once

#include <QAbstractScrollArea>
#include <QBitArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

class QPdfDocument;

// The pages of a PDF under one another, each fitted to the width. A page shows its picture only
// once the document's check has drawn it (setChecked()); until then its place says that it is
// being checked, and a page the check refused says why. Pictures are drawn on a worker, one at a
// time, only for the pages in sight, so that a long document costs what its visible pages cost.
class PdfPagesView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  static constexpr int kMargin = 8;
  static constexpr int kGap = 8;

  explicit PdfPagesView(QWidget* parent = nullptr);

  // Shows `document`, whose pages have `pointSizes` (read with it, on the worker that opened it:
  // this thread never waits for the document, which a worker may be drawing). No page is
  // checked yet.
  void setDocument(std::shared_ptr<QPdfDocument> document, QList<QSizeF> pointSizes);
  QPdfDocument* document() const { return document_.get(); }
  // The pages' sizes read later than the document (one for each page, else nothing changes): the
  // pages are laid out again, the one in sight kept in its place.
  void setPointSizes(QList<QSizeF> pointSizes);
  int pageCount() const { return int(sizes_.size()); }
  // The check drew `page`: its picture may be drawn here.
  void setChecked(int page);
  bool isChecked(int page) const;
  // `page` is not shown, for `why`; a page already checked keeps its picture.
  void refuse(int page, const QString& why);
  // Every page the check has not drawn by now is not shown, for `why`.
  void refuseUnchecked(const QString& why);
  // What shows in the page's place instead of its picture; empty where the picture shows, or is
  // being drawn.
  QString note(int page) const;
  // Whether the picture of `page` shows now.
  bool showsPicture(int page) const;
  // The place of `page` in the viewport.
  QRect pageRect(int page) const;
  // The page at the top of the viewport, or -1 without pages.
  int currentPage() const;
  void scrollToPage(int page);

 signals:
  // The first page in sight that the check has not drawn: the check should draw it next.
  void wanted(int page);
  // The picture of `page` arrived and shows.
  void pictureShown(int page);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void layoutPages();
  // The first and last page in sight; first > last when none.
  std::pair<int, int> pagesInSight() const;
  int pageWidth() const;
  QSize pictureSize(int page) const;
  void sightChanged();
  void drawNext();
  QCoro::Task<> draw(int page, QSize size);

  std::shared_ptr<QPdfDocument> document_;
  QList<QSizeF> sizes_;
  // Each page's top in the content at the current width, then the content's height.
  QList<int> tops_;
  QBitArray checked_;
  QHash<int, QString> refused_;
  // The pictures of the pages in sight (and one either side), at the current width.
  QHash<int, QImage> pictures_;
  // The page a worker draws, or -1.
  int drawing_ = -1;
  int lastWanted_ = -1;
};
