#pragma once

#include <QWidget>
#include <memory>

class AppBar;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class TicketHistoryListController;

namespace reactive {
class Page;
}

// A ticket's history: one row per status change, its status, its action and "# " with how
// long ago it was.
class TicketHistoryListView : public QWidget {
  Q_OBJECT
 public:
  TicketHistoryListView(reactive::Page* page, std::shared_ptr<TicketHistoryListController> controller,
                        QWidget* parent = nullptr);

  AppBar* appBar() const { return appBar_; }
  QLabel* message() const { return message_; }
  QStackedWidget* body() const { return body_; }
  // The rows' widgets, in order (objectName "ticketHistoryRow").
  QList<QWidget*> rows() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refresh();

  std::shared_ptr<TicketHistoryListController> controller_;
  AppBar* appBar_;
  QStackedWidget* body_;
  QLabel* message_;
  QWidget* list_;
  QVBoxLayout* rowsLayout_;
};
