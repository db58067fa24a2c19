#pragma once

#include <QWidget>
#include <memory>

#include "app/ui/widget/chart_key.h"

class QHBoxLayout;
class QLabel;
class QTextBrowser;
class QToolButton;
class QVBoxLayout;
class UserAlertNotificationListModel;

// One alert: its chart, HTML text, device and data source, content, location and attachments,
// with "View Report", "Create Ticket" and, in a sheet, a close button. Server texts show as plain
// text; only the alert text is HTML, through SafeHtmlDocument.
class UserAlertCard : public QWidget {
  Q_OBJECT
 public:
  UserAlertCard(std::shared_ptr<const UserAlertNotificationListModel> alert, bool isWideScreen,
                QWidget* parent = nullptr);

  // "Data Source : WG" for 1, "Data Source : API" for another non-zero id, "" for 0.
  static QString dataSourceText(qint64 serverId);

  const UserAlertNotificationListModel& alert() const { return *alert_; }
  const ChartKey& chartKey() const { return chartKey_; }

  void viewReport();
  void createTicket();
  void viewFullScreen();
  void openAttachment(int index);

 signals:
  // The hosting sheet is to close.
  void closeRequested();

 private:
  QHBoxLayout* buildActions();
  void addChart(QVBoxLayout* column);
  QTextBrowser* buildAlertText();
  QHBoxLayout* buildAttachments();

  std::shared_ptr<const UserAlertNotificationListModel> alert_;
  bool isWideScreen_;
  ChartKey chartKey_;
};
