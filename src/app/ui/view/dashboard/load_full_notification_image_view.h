#pragma once

#include <QList>
#include <QtGlobal>
#include <memory>

#include "app/ui/widget/chart_key.h"
#include "reactive/page.h"

class LoadFullNotificationImageController;
class LoadFullNotificationImageModel;
class QToolButton;

namespace reactive {
class StatusPanel;
}

// One report over the whole window: its picture (zoomable and pannable) or all its charts, with
// "Close this view", "More information on this" and, for a picture or a single drawn chart,
// "Share this view". A resize rebuilds it for the new orientation.
class LoadFullNotificationImageView : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "LoadFullNotificationImageView";

  explicit LoadFullNotificationImageView(qint64 userNotificationId, QWidget* parent = nullptr);

  // No share for several payloads or a text payload (groups 1, 2 and 7).
  static bool canShare(const LoadFullNotificationImageModel& record);

  reactive::StatusPanel* panel() const { return panel_; }
  const QList<ChartKey>& chartKeys() const { return chartKeys_; }
  QToolButton* shareButton() const { return share_; }
  QToolButton* infoButton() const { return info_; }
  bool isPortrait() const { return portrait_; }

  QWidget* showInformation();
  void share();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  // The record's charts (their keys kept for sharing): one as it is, several framed in a scroll.
  QWidget* buildCharts(const LoadFullNotificationImageModel& record, int screenHeight);

  std::shared_ptr<LoadFullNotificationImageController> controller_;
  reactive::StatusPanel* panel_;
  QList<ChartKey> chartKeys_;
  QToolButton* info_ = nullptr;
  QToolButton* share_ = nullptr;
  bool portrait_ = false;
  bool built_ = false;
};
