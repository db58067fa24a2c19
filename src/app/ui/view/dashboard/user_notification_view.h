#pragma once

#include <QList>
#include <QtGlobal>
#include <memory>

#include "reactive/page.h"

class AppBar;
class QLabel;
class QStackedWidget;
class QToolButton;
class ReportGridBody;
class UserNotificationController;
class UserNotificationHistoryCard;

namespace ui {
class LazyItemGrid;
}

// The history of one on-demand notification: every report the server made for it, as a grid
// of cards built as they scroll into view. Back answers "refresh" so the list shows the counts
// that deletions changed.
class UserNotificationView : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "UserNotificationView";

  UserNotificationView(const QString& title, qint64 notificationId, qint64 notificationUserId,
                       QWidget* parent = nullptr);

  AppBar* appBar() const { return appBar_; }
  QToolButton* syncButton() const { return sync_; }
  QStackedWidget* body() const;
  QLabel* messageLabel() const;
  ui::LazyItemGrid* grid() const;
  QList<UserNotificationHistoryCard*> cards() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  void paintSyncIcon();

  std::shared_ptr<UserNotificationController> controller_;
  AppBar* appBar_;
  QToolButton* sync_;
  ReportGridBody* body_;
};
