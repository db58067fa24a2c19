#pragma once

#include <QBitArray>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

#include "pdf/document_check.h"

class PdfCheckProgress;
class PdfPagesView;
class QLabel;
class QPdfDocument;
class QPushButton;
class QStackedWidget;

// A PDF attachment: written to "quill_pdf.pdf" on a worker thread, then shown page under page, each fitted to the
// width. The file is read first by the document checker, in a process of its own with a time and
// a memory limit, then opened on a worker thread, so the window keeps turning whatever the file
// holds. The pages show as soon as the checker has drawn the first; it goes on with the rest in
// the background, the page the user is at first, and a page shows its picture only once it is
// checked. A check that runs longer than a second before the first page shows can be cancelled
// in its progress, and the rest of it below the pages; closing the view ends it. A text that is
// no valid base64, or a file that does not open, shows the localized "Failed"; a file past the
// checker's limits, or a cancelled check, shows why it was not opened; a page past them says so
// in its place.
class MyPDFView : public QWidget {
  Q_OBJECT
 public:
  explicit MyPDFView(QString pdfBase64, QWidget* parent = nullptr);

  bool isPreparing() const { return isPreparing_; }
  // The written file, or "" before (or without) it.
  const QString& pFile() const { return pFile_; }
  PdfPagesView* pdfView() const { return view_; }
  // The opened document; null until it is shown.
  QPdfDocument* document() const;
  QLabel* failure() const { return failure_; }
  // Below the pages while the check of the rest goes on: how far it is, and Cancel.
  QWidget* checkingRow() const { return checkingRow_; }
  QLabel* checkingText() const { return checkingText_; }

 private:
  QCoro::Task<> preparePDF();
  void startCheck(const QString& path);
  void pageChecked(int page);
  void checkEnded(const pdf::DocumentCheck::Outcome& outcome);
  QCoro::Task<> open(QString path);
  // Reads the sizes of the pages from `from` on into `sizes`, then lays the pages out by them.
  QCoro::Task<> readPageSizes(QList<QSizeF> sizes, int from);
  void showPages();
  void applyEnd();
  void showProgress();
  void fail(const QString& text);

  QString pdfBase64_;
  QString pFile_;
  bool isPreparing_ = false;
  QStackedWidget* stack_;
  PdfPagesView* view_;
  QLabel* failure_;
  QWidget* checkingRow_;
  QLabel* checkingText_;
  QPushButton* checkingCancel_;
  // The check, a child: gone with the view, which ends the checker.
  pdf::DocumentCheck* check_ = nullptr;
  QPointer<PdfCheckProgress> progress_;
  // The pages the check has drawn, counted from its report before the document opens here too.
  QBitArray checked_;
  int checkedCount_ = 0;
  bool opening_ = false;
  bool shown_ = false;
  bool failed_ = false;
  std::shared_ptr<QPdfDocument> document_;
  // The check's outcome, once it has ended.
  std::optional<pdf::DocumentCheck::Outcome> ended_;
};
