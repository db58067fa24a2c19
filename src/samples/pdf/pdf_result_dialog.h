#pragma once

#include <QDialog>

// A modal dialog with a title, the result text in a vertically scrolling view and "Close".
class PdfResultDialog : public QDialog {
  Q_OBJECT

 public:
  PdfResultDialog(const QString& title, const QString& text, QWidget* parent = nullptr);
};
