#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedWidget;

// The frame of the building drill-down dialogs: drawn over the whole window (dimmed behind it)
// in a light theme of its own, a title, a location line (upper-cased) and one "Close" button
// that closes this dialog only. A click outside the dialog or Escape closes it too. Dialogs
// opened from a dialog stack on top of it. Deletes itself when closed.
class DrillDownDialog : public QWidget {
  Q_OBJECT
 public:
  // `fillWidth`: as wide as the window allows; otherwise a narrow margin all round.
  DrillDownDialog(const QString& title, const QString& location, QWidget* anyWidgetOfWindow, bool fillWidth = true);

  // Shows the dialog above everything else in its window.
  void open();

  QString title() const;
  QString location() const;
  QWidget* panel() const { return panel_; }
  // What the content area shows now: the placeholder, the error text or the content.
  QWidget* shownContent() const;
  // The top-most open drill-down dialog of `window`, if any.
  static DrillDownDialog* topOf(QWidget* window);

 signals:
  void closed();

 protected:
  // While loading.
  void setPlaceholder(QWidget* placeholder);
  // The loaded content; `scrolling`: inside a vertically scrolling area with its bar always shown.
  void setContent(QWidget* content, bool scrolling = true);
  // "Error: " and the message, centred, in place of the content.
  void showError(const QString& message);

  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void place();
  void replaceShown(QWidget* widget);
  void alignTexts();

  bool fillWidth_;
  QWidget* panel_;
  QLabel* title_;
  QLabel* location_;
  QStackedWidget* area_;
};
