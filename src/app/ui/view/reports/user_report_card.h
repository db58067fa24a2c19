#pragma once

#include <QWidget>
#include <memory>

#include "app/ui/widget/chart_key.h"

class UserNotificationController;
class UserNotificationModel;
class QLabel;
class QToolButton;

// One report in the report grid: its chart or picture, name, type, frequency and age, with
// " Delete" and " View". A tap opens the report full screen; a drag from the leading edge
// past a third of the width asks to delete it.
class UserReportCard : public QWidget {
  Q_OBJECT
 public:
  UserReportCard(std::shared_ptr<UserNotificationModel> notification,
                 std::shared_ptr<UserNotificationController> controller, QWidget* parent = nullptr);

  static constexpr int kHeight = 300;

  const UserNotificationModel& notification() const { return *notification_; }
  QToolButton* deleteButton() const { return delete_; }
  QToolButton* viewButton() const { return view_; }

  void openFullView();
  // The "Delete" / "Are you sure?" question; `fromSwipe` takes the card out of the grid at once
  // on DELETE, as a swipe does.
  QWidget* askDelete(bool fromSwipe);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget* buildContent();

  std::shared_ptr<UserNotificationModel> notification_;
  std::shared_ptr<UserNotificationController> controller_;
  ChartKey chartKey_;
  QToolButton* delete_ = nullptr;
  QToolButton* view_ = nullptr;
  QPoint pressAt_;
  int drag_ = 0;
  bool pressed_ = false;
};
