#pragma once

#include <QDialog>

// A modal dialog with a title, the result text in a vertically scrolling view and "Close".
class PdfResultDialog : public QDialog {
  Q_OBJECT

 public:
  PdfResultDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

  // Opens one over `screen`, gone when closed; nothing when the screen is gone.
  static void showOver(QWidget* screen, const QString& title, const QString& text);
};
