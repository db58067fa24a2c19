#pragma once

#include <QWidget>

namespace ui {

// A modal panel rising from the bottom of a window over a dimmed window, at most as tall as the
// window. A click outside the panel or Escape closes it; it deletes itself when closed.
class BottomSheet : public QWidget {
  Q_OBJECT
 public:
  // Shows `content` over `window` (a top-level widget) and takes it.
  static BottomSheet* open(QWidget* window, QWidget* content);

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
  BottomSheet(QWidget* window, QWidget* content);
  void place();

  QWidget* panel_;
};

}  // namespace ui
