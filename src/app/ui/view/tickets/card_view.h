#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class AppLocalizations;
class QGridLayout;
class QHBoxLayout;
class QToolButton;
class TicketListController;
class TicketListModel;

namespace ui {
class BottomSheet;
}

// One ticket of the shown list as a card: device icon, subject and number, purpose, the action
// menu the user's rights allow, three detail lines, the time since creation, and the buttons
// for details, history and images. The controls act on the ticket the card shows, found again
// by its id when used; a ticket gone meanwhile is left alone.
class MyCard : public QWidget {
  Q_OBJECT
 public:
  MyCard(int index, std::shared_ptr<TicketListController> controller, QWidget* parent = nullptr);

  int index() const { return index_; }
  qint64 recordId() const { return recordId_; }
  QToolButton* menuButton() const { return menuButton_; }
  // Whether its menu or details sheet is open: the list keeps the card until both are closed.
  bool isBusy() const { return busy_ > 0; }

  void openDetails();
  // Opens the page of a menu entry ("Update Status", "Update Ticket", "Close Ticket",
  // "Cancel Ticket") for the shown ticket.
  void choose(const QString& value);

 signals:
  void released();

 private:
  QHBoxLayout* buildHeader(const TicketListModel& t, const AppLocalizations& texts, const QColor& ink);
  QGridLayout* buildButtons(const QColor& ink);
  std::shared_ptr<TicketListModel> ticket() const;
  void hold();
  void release();

  int index_;
  qint64 recordId_ = 0;
  std::shared_ptr<TicketListController> controller_;
  QToolButton* menuButton_ = nullptr;
  int busy_ = 0;
};
