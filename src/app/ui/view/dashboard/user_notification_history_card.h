#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "app/ui/widget/chart_key.h"

class UserNotificationController;
class UserNotificationModel;
class ReportChartCarousel;
class QToolButton;

// One report of a notification's history: its charts as pages that turn by themselves every 7
// seconds when there are several (with a dot per chart), or its picture, then " Delete" (while
// more than one report is left), " View" and the age. A drag from the leading edge past a third
// of the width asks to delete it.
class UserNotificationHistoryCard : public QWidget {
  Q_OBJECT
 public:
  UserNotificationHistoryCard(int position, std::shared_ptr<UserNotificationModel> record,
                              std::shared_ptr<UserNotificationController> controller, QWidget* parent = nullptr);

  static constexpr int kHeight = 290;

  const UserNotificationModel& record() const { return *record_; }
  QToolButton* deleteButton() const { return delete_; }
  QToolButton* viewButton() const { return view_; }
  // The chart pages; null without chart data.
  ReportChartCarousel* carousel() const { return carousel_; }

  // A tap: the full view for a picture or a first chart of reading group 2.
  void tap();
  void openFullView();
  // From the delete link: "Delete" / "Are you sure?"; from a swipe, the last report answers
  // "Can not delete last history" and stays.
  QWidget* askDelete(bool fromSwipe);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget* buildContent(int position);

  std::shared_ptr<UserNotificationModel> record_;
  std::shared_ptr<UserNotificationController> controller_;
  QList<ChartKey> chartKeys_;
  ReportChartCarousel* carousel_ = nullptr;
  QToolButton* delete_ = nullptr;
  QToolButton* view_ = nullptr;
  QPoint pressAt_;
  int drag_ = 0;
  bool pressed_ = false;
};
