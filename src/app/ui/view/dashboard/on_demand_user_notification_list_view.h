#pragma once

#include <QList>
#include <QString>
#include <memory>

#include <QWidget>

class AppBar;
class OnDemandNotificationCard;
class OnDemandUserNotificationListController;
class OnDemandUserNotificationListModel;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;

namespace reactive {
class Page;
}
namespace ui {
class LazyItemGrid;
}

// The user's on-demand notifications of one type as a grid of cards built as they scroll into
// view, with Refresh all (one after another, behind a dialog) and Sync all in the title bar.
class OnDemandUserNotificationListView : public QWidget {
  Q_OBJECT
 public:
  OnDemandUserNotificationListView(const QString& title, int typeId, reactive::Page* page);

  const QString& itemWord() const { return itemWord_; }
  AppBar* appBar() const { return appBar_; }
  QToolButton* refreshAllButton() const { return refreshAll_; }
  QToolButton* syncButton() const { return sync_; }
  QStackedWidget* body() const { return body_; }
  QLabel* messageLabel() const { return message_; }
  ui::LazyItemGrid* grid() const { return grid_; }
  // The cards made so far, in list order.
  QList<OnDemandNotificationCard*> cards() const;

  // Opens the history of the card at `position`; a history that answers reloads the list from the box.
  void navigateAndRefresh(int position);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void buildActions();
  // Builds the cards again where their header changed.
  void refresh();
  void paintActions();

  std::shared_ptr<OnDemandUserNotificationListController> listController_;
  int typeId_;
  QString itemWord_;
  AppBar* appBar_;
  QToolButton* refreshAll_;
  QToolButton* sync_;
  QVariantAnimation* turning_;
  QStackedWidget* body_;
  QLabel* message_;
  ui::LazyItemGrid* grid_;
  QList<std::shared_ptr<OnDemandUserNotificationListModel>> shown_;
  // What each card was made from, to remake only the cards whose header changed.
  QList<QString> madeFrom_;
  bool remakePending_ = false;
};
