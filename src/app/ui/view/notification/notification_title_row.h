#pragma once

#include <QWidget>

class NotificationDeleteBadge;
class QCheckBox;
class QLabel;

// The inbox screen's title in the app bar, with the selection's "Select All" box and the delete
// badge at its trailing end while messages are selected.
class NotificationTitleRow : public QWidget {
  Q_OBJECT
 public:
  explicit NotificationTitleRow(QWidget* parent = nullptr);

  QLabel* selectAllLabel() const { return selectAllLabel_; }
  QCheckBox* selectAllBox() const { return selectAllBox_; }
  NotificationDeleteBadge* deleteBadge() const { return deleteBadge_; }

  // The selection's controls, shown while `count` messages (more than none) are selected.
  void showSelection(int count);
  // The title in the current language, the box framed in the colours of the screen's `page`.
  void retranslate(const QPalette& page);

 private:
  QLabel* title_;
  QLabel* selectAllLabel_;
  QCheckBox* selectAllBox_;
  NotificationDeleteBadge* deleteBadge_;
};
