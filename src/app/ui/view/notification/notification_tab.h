#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <memory>

#include "app/constants/notification_group_by.h"
#include "app/constants/notification_user_type.h"
#include "app/controller/shared/load_status.h"
#include "app/ui/view/notification/notification_grouping.h"

class AppRemoteMessageModel;
class NotificationListModel;
class NotificationListView;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class UserAlertCard;

// One tab of the inbox screen (type 1 Alerts, 2 Reports): a busy page, a message page and the
// list page, where the source and grouping choices and the total head the grouped list and the
// detail pane stands beside it.
class NotificationTab : public QWidget {
  Q_OBJECT
 public:
  // `selection` is the screen's selected message ids, which the rows draw; it outlives the tab.
  NotificationTab(int type, const QSet<QString>* selection, QWidget* parent = nullptr);

  int type() const { return type_; }
  NotificationListView* list() const { return list_; }
  NotificationListModel* model() const { return model_; }
  QLabel* total() const { return total_; }
  QLabel* message() const { return message_; }
  QComboBox* source() const { return source_; }
  QComboBox* groupChoice() const { return groupChoice_; }
  QScrollArea* detail() const { return detail_; }
  UserAlertCard* card() const { return card_; }

  // The busy page, the message page with `emptyText` or the error, or the list page.
  void showStatus(const LoadStatus& status, const QString& emptyText);
  // The messages of this tab in groups, with the choices set to what is chosen.
  void showGroups(const QList<std::shared_ptr<AppRemoteMessageModel>>& messages, NotificationUserType userType,
                  NotificationGroupBy groupBy, QHash<QString, bool>& collapsed, const GroupingClock& clock);
  // Puts the alert's card (none: an empty pane) in the detail pane.
  void showDetail(UserAlertCard* card);
  // A new detail request; an answer that arrives for an older one is dropped.
  int nextDetailRequest() { return ++detailRequest_; }
  bool isLatestDetailRequest(int request) const { return request == detailRequest_; }

  // Shown since the screen opened: only then do its messages join the listed ids.
  bool wasShown() const { return shown_; }
  void markShown() { shown_ = true; }

  // A busy bar in the middle of its holder.
  static QWidget* centredBusy();

 signals:
  void userTypeChosen(NotificationUserType userType);
  void groupByChosen(NotificationGroupBy groupBy);

 private:
  QHBoxLayout* buildHeader();

  int type_;
  QStackedWidget* status_;
  QLabel* message_;
  QComboBox* source_ = nullptr;
  QWidget* grouping_ = nullptr;
  QComboBox* groupChoice_ = nullptr;
  QLabel* total_ = nullptr;
  NotificationListView* list_;
  NotificationListModel* model_;
  QScrollArea* detail_;
  UserAlertCard* card_ = nullptr;
  int detailRequest_ = 0;
  bool shown_ = false;
};
