#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QStackedWidget;

// A PDF attachment: written to "quill_pdf.pdf", then shown page under page, each fitted to the
// width. A text that is no valid base64 shows the localized "Failed" instead of spinning.
class MyPDFView : public QWidget {
  Q_OBJECT
 public:
  explicit MyPDFView(QString pdfBase64, QWidget* parent = nullptr);

  bool isPreparing() const { return isPreparing_; }
  // The written file, or "" before (or without) it.
  const QString& pFile() const { return pFile_; }
  QPdfView* pdfView() const { return view_; }
  QPdfDocument* document() const { return document_; }
  QLabel* failure() const { return failure_; }

 private:
  void preparePDF();

  QString pdfBase64_;
  QString pFile_;
  bool isPreparing_ = false;
  QStackedWidget* stack_;
  QPdfDocument* document_;
  QPdfView* view_;
  QLabel* failure_;
};
