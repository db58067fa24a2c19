#pragma once

#include <QtGlobal>
#include <memory>

#include "app/ui/widget/chart_key.h"
#include "reactive/page.h"

class LoadFullNotificationAlertController;
class QToolButton;

namespace reactive {
class StatusPanel;
}

// An alert's chart over the whole window, with "Close this view", "More information on this"
// (its text and content) and "Share this view" at the top corner.
class LoadFullNotificationAlertView : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "LoadFullNotificationAlertView";

  explicit LoadFullNotificationAlertView(qint64 notificationAlertId, QWidget* parent = nullptr);

  reactive::StatusPanel* panel() const { return panel_; }
  const ChartKey& chartKey() const { return chartKey_; }
  QToolButton* closeButton() const { return close_; }
  QToolButton* infoButton() const { return info_; }
  QToolButton* shareButton() const { return share_; }

  // The information panel over the window; the page keeps no pointer to it.
  QWidget* showInformation();
  // Captures the chart and shares it; false when there was nothing to share.
  bool share();

 private:
  void refresh();

  std::shared_ptr<LoadFullNotificationAlertController> controller_;
  reactive::StatusPanel* panel_;
  ChartKey chartKey_;
  QToolButton* close_ = nullptr;
  QToolButton* info_ = nullptr;
  QToolButton* share_ = nullptr;
};
