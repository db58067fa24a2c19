#pragma once

#include <QList>
#include <memory>

#include "app/constants/frequency_special_type.h"
#include "reactive/page.h"

class AppBar;
class QLabel;
class QStackedWidget;
class ReportGridBody;
class UserNotificationController;
class UserNotificationModel;
class UserReportCard;

namespace ui {
class LazyItemGrid;
}

// A module's scheduled or on-demand reports as a grid of report cards, built as they scroll
// into view. A report named by a push message is shown in a dialog first.
class UserReportNotificationView : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "UserReportNotificationView";

  UserReportNotificationView(const QString& title, int mode, int moduleId, FrequencySpecialType frequencySpecialType,
                             QWidget* parent = nullptr);

  AppBar* appBar() const { return appBar_; }
  QStackedWidget* body() const;
  QLabel* messageLabel() const;
  // The records of this page's module and frequency type, in list order.
  const QList<std::shared_ptr<UserNotificationModel>>& userReports() const { return reports_; }
  // The cards built so far.
  QList<UserReportCard*> cards() const;
  int columns() const;
  ui::LazyItemGrid* grid() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  void focusReport();
  void showFocused(std::shared_ptr<UserNotificationModel> report);

  std::shared_ptr<UserNotificationController> controller_;
  int moduleId_;
  FrequencySpecialType frequencySpecialType_;
  AppBar* appBar_;
  ReportGridBody* body_;
  QList<std::shared_ptr<UserNotificationModel>> reports_;
  bool focusing_ = false;
};
