#pragma once

#include <QWidget>

namespace ui {

// A modal panel rising from the bottom of a window over a dimmed window, at most as tall as the
// window. A click outside the panel or Escape closes it; it deletes itself when closed.
class BottomSheet : public QWidget {
  Q_OBJECT
 public:
  // Shows `content` over `window` (a top-level widget) and takes it. With a `heightShare` above 0
  // the panel is that share of the window's height whatever the content shows meanwhile (a busy
  // indicator, then the loaded content); otherwise it is as tall as the content asks when opened.
  static BottomSheet* open(QWidget* window, QWidget* content, qreal heightShare = 0);

  QWidget* panel() const { return panel_; }

 signals:
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  BottomSheet(QWidget* window, QWidget* content, qreal heightShare);
  void place();

  QWidget* panel_;
  qreal heightShare_;
};

}  // namespace ui
