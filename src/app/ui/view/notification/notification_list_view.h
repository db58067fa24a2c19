#pragma once

#include <QListView>
#include <QPoint>
#include <QTimer>

// The list of a notification tab, with the touch gestures done by mouse: a click is a tap,
// press-and-hold a long press, and a drag from the start edge towards the end edge (mirrored
// right to left) a swipe that asks to delete the row.
class NotificationListView : public QListView {
  Q_OBJECT
 public:
  static constexpr int kLongPressMs = 500;
  static constexpr int kSwipeStart = 12;

  explicit NotificationListView(QWidget* parent = nullptr);

  int swipeRow() const { return swipeRow_; }
  int swipeOffset() const { return swipeOffset_; }
  // Slides a swiped row back.
  void resetSwipe();
  void setLongPressInterval(int ms) { holdTimer_.setInterval(ms); }

 signals:
  void tapped(int row);
  void longPressed(int row);
  // The row was dragged far enough (a third of its width) to ask for its deletion.
  void swiped(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QTimer holdTimer_;
  QPoint pressPos_;
  int pressRow_ = -1;
  bool held_ = false;
  int swipeRow_ = -1;
  int swipeOffset_ = 0;
};
