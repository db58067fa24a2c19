#pragma once

#include <QList>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QStackedWidget;
class MyCard;
class TicketListController;
class TicketListModel;
class TicketStatusController;
class AppBar;

namespace reactive {
class Page;
}
namespace ui {
class LazyItemGrid;
}

// The status filter in the ticket list's title bar: a thin bar while loading, the error's text,
// nothing without statuses, else the statuses to choose from.
class TicketFilterDropdown : public QWidget {
  Q_OBJECT
 public:
  TicketFilterDropdown(std::shared_ptr<TicketStatusController> controller, QWidget* parent = nullptr);

  QComboBox* comboBox() const { return combo_; }

 private:
  void refresh();

  std::shared_ptr<TicketStatusController> controller_;
  QStackedWidget* stack_;
  QLabel* error_;
  QComboBox* combo_;
};

// The ticket list screen: the filter as title, the side drawer, the add button for users with
// the right to add, and the shown tickets as cards in one to five columns by window width, made
// only for the rows in view.
class TicketListView : public QWidget {
  Q_OBJECT
 public:
  TicketListView(reactive::Page* page, std::shared_ptr<TicketListController> controller,
                 std::shared_ptr<TicketStatusController> statusController, QWidget* parent = nullptr);

  // 1 up to 800 pixels, then one more above each 400 up to 5 above 2000.
  static int columnsFor(double windowWidth);
  int columns() const;
  ui::LazyItemGrid* grid() const { return grid_; }
  AppBar* appBar() const { return appBar_; }
  // The body for `columns`: a progress indicator, the cards, or a centred text.
  void ticketListMethod(int columns);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  bool anyCardBusy() const;
  MyCard* makeCard(int index);
  // Whether the cards show `shown`'s tickets in its order.
  bool sameTickets(const QList<std::shared_ptr<TicketListModel>>& shown) const;

  std::shared_ptr<TicketListController> controller_;
  AppBar* appBar_;
  QStackedWidget* body_;
  QLabel* message_;
  ui::LazyItemGrid* grid_;
  QWidget* watchedWindow_ = nullptr;
  int builtColumns_ = 0;
  // The tickets the cards were built from.
  QList<std::shared_ptr<TicketListModel>> builtTickets_;
  bool pending_ = false;
};
