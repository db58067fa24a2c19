#pragma once

#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "pdf/document_check.h"

class QLabel;
class QPdfDocument;
class QPdfView;
class QStackedWidget;

// A PDF attachment: written to "quill_pdf.pdf" on a worker thread, then shown page under page, each fitted to the
// width. The file is read first by the document checker, in a process of its own with a time and
// a memory limit, then opened on a worker thread, so the window keeps turning whatever the file
// holds; a check that runs longer than a second can be cancelled. A text that is no valid base64,
// or a file that does not open, shows the localized "Failed"; a file past the checker's limits,
// or a cancelled check, shows why it was not opened.
class MyPDFView : public QWidget {
  Q_OBJECT
 public:
  explicit MyPDFView(QString pdfBase64, QWidget* parent = nullptr);

  bool isPreparing() const { return isPreparing_; }
  // The written file, or "" before (or without) it.
  const QString& pFile() const { return pFile_; }
  QPdfView* pdfView() const { return view_; }
  // The opened document; null until it is shown.
  QPdfDocument* document() const { return document_; }
  QLabel* failure() const { return failure_; }

 private:
  QCoro::Task<> preparePDF();
  void checked(const pdf::DocumentCheck::Outcome& outcome);
  QCoro::Task<> open(QString path);
  void fail(const QString& text);

  QString pdfBase64_;
  QString pFile_;
  bool isPreparing_ = false;
  QStackedWidget* stack_;
  QPdfDocument* document_ = nullptr;
  QPdfView* view_;
  QLabel* failure_;
};
