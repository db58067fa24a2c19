#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "app/ui/widget/chart_key.h"

class OnDemandUserNotificationListController;
class OnDemandUserNotificationListModel;
class QLabel;
class QToolButton;
class ReportChartCarousel;

// One on-demand notification in the list: its latest report (charts that turn by themselves,
// a picture, "No Image" or the frame's "available shortly" text), its name, type, frequency and
// age, and Refresh, History (n) and View. A tap on the report opens it full screen when there is
// a picture or a first chart of reading group 2.
class OnDemandNotificationCard : public QWidget {
  Q_OBJECT
 public:
  using Header = std::shared_ptr<OnDemandUserNotificationListModel>;

  static constexpr int kHeight = 312;
  static constexpr int kReportHeight = 220;

  // `itemWord` is the tooltips' "dashboard" or "frame".
  OnDemandNotificationCard(int position, Header header, const QString& itemWord,
                           std::shared_ptr<OnDemandUserNotificationListController> controller,
                           QWidget* parent = nullptr);

  const OnDemandUserNotificationListModel& header() const { return *header_; }
  QWidget* reportArea() const { return report_; }
  ReportChartCarousel* carousel() const { return carousel_; }
  QToolButton* refreshButton() const { return refresh_; }
  QToolButton* historyButton() const { return history_; }
  QToolButton* viewButton() const { return view_; }
  // The action row; hidden for a frame whose report is still to come.
  QWidget* actionRow() const { return actions_; }

  // A tap on the report area.
  void tapReport();
  void openFullView();

 signals:
  void historyRequested(int position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget* buildReport(int position);

  Header header_;
  std::shared_ptr<OnDemandUserNotificationListController> controller_;
  QList<ChartKey> chartKeys_;
  QWidget* report_ = nullptr;
  ReportChartCarousel* carousel_ = nullptr;
  QWidget* actions_ = nullptr;
  QToolButton* refresh_ = nullptr;
  QToolButton* history_ = nullptr;
  QToolButton* view_ = nullptr;
  bool pressedOnReport_ = false;
};
