#pragma once

#include <QToolButton>

// The delete button of the notification screen's selection: the delete icon with a red circle
// holding the number of selected messages, hidden at 0.
class NotificationDeleteBadge : public QToolButton {
  Q_OBJECT
 public:
  explicit NotificationDeleteBadge(QWidget* parent = nullptr);

  void setCount(int count);
  int count() const { return count_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int count_ = 0;
};
