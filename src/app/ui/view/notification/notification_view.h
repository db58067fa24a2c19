#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/constants/notification_group_by.h"
#include "app/constants/notification_user_type.h"
#include "app/ui/view/notification/notification_grouping.h"

class AppBar;
class NotificationController;
class NotificationDeleteBadge;
class NotificationListModel;
class NotificationListView;
class NotificationSyncButton;
class NotificationTab;
class NotificationTitleRow;
class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QToolButton;
class UserAlertCard;

namespace reactive {
class Page;
}

// The inbox screen: Alerts and Reports tabs of grouped messages with unread counters, selection
// and deletion, Sync, and the alert of a message in a detail pane (from 1024 pixels wide on) or
// in a sheet. Rows are painted by a delegate, so thousands of messages stay smooth. The tabs, the
// title row, the Sync button and the sheets are classes of their own; this one keeps the
// screen's state (selection, listed ids, groups, user type and grouping) and answers gestures.
class NotificationView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWideWidth = 1024;

  // `type` 1 opens the Alerts tab, anything else Reports. `fromForegroundNotification` is the
  // route argument of that name; none when the page was opened without arguments.
  NotificationView(reactive::Page* page, int type, std::optional<bool> fromForegroundNotification,
                   std::shared_ptr<NotificationController> controller, QWidget* parent = nullptr);
  ~NotificationView() override;

  // Fixed clocks for the day groups in tests.
  void setClock(std::function<GroupingClock()> clock);

  // Tab index 0 is Alerts (type 1), 1 Reports (type 2).
  QTabBar* tabBar() const { return tabBar_; }
  NotificationListView* list(int type) const;
  NotificationListModel* model(int type) const;
  QLabel* totalLabel(int type) const;
  QLabel* statusText(int type) const;
  QComboBox* sourceChoice(int type) const;
  QComboBox* groupChoice(int type) const;
  QScrollArea* detailPane(int type) const;
  UserAlertCard* detailCard(int type) const;
  QToolButton* syncButton() const;
  QCheckBox* selectAllBox() const;
  NotificationDeleteBadge* deleteBadge() const;
  AppBar* appBar() const { return appBar_; }
  QLabel* selectAllLabel() const;

  bool isWideScreen() const { return isWideScreen_; }
  const QSet<QString>& selectedMessageIds() const { return selected_; }
  const QSet<QString>& listedMessageIds() const { return listed_; }
  const QHash<QString, bool>& collapsedGroups() const { return collapsed_; }
  NotificationUserType userType() const { return userType_; }
  NotificationGroupBy groupBy() const { return groupBy_; }
  // Unviewed messages of the type, of every source (the tab's counter).
  int unViewedCount(int type) const;
  // The number the tab's badge shows: the unviewed messages of its list, none while the tab
  // shows no list (loading, empty or failed, as during a Sync's reload).
  int tabBadgeCount(int type) const;
  bool isSyncTurning() const;

  void setUserType(NotificationUserType userType);
  void setGroupBy(NotificationGroupBy groupBy);
  void setSelectAll(bool checked);
  // The row gestures of a tab.
  void tapRow(int type, int row);
  void longPressRow(int type, int row);
  void swipeRow(int type, int row);
  // Asks to delete the selection (the badge's button).
  void askDeleteSelected();
  void back();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  NotificationTab* tab(int type) const;
  void connectTab(NotificationTab* tab);
  void connectController();
  void showStatus();
  void regroup(int type);
  void regroupAll();
  // Adds the messages of a tab that has been shown to the listed ids.
  void listTab(int type);
  // The listed ids made again from the list; ids that left it leave the selection too.
  void relist();
  // Ids that left the list leave the listed ids and the selection.
  void unlist(const QSet<QString>& gone);
  void updateTabs();
  void updateSelectionBar();
  void selectionChanged(const QSet<QString>& changed);
  void updateWide();
  void loadDetail(int type);
  void runLetFocus();
  void deleteSelected();
  void retranslate();
  // Where the sheets open: over this screen's page, so that a page opened from a sheet comes
  // on top of it and going back shows the sheet again.
  QWidget* sheetHost();

  reactive::Page* page_;
  std::shared_ptr<NotificationController> controller_;
  int type_;
  std::optional<bool> fromForeground_;
  std::function<GroupingClock()> clock_;
  AppBar* appBar_;
  NotificationTitleRow* titleRow_;
  NotificationSyncButton* sync_;
  QTabBar* tabBar_;
  QStackedWidget* pages_;
  std::array<NotificationTab*, 2> tabs_{};
  QSet<QString> selected_;
  QSet<QString> listed_;
  QHash<QString, bool> collapsed_;
  NotificationUserType userType_ = NotificationUserType::user;
  NotificationGroupBy groupBy_ = NotificationGroupBy::time;
  bool isWideScreen_ = false;
  bool shown_ = false;
  bool focusRunning_ = false;
};
