#pragma once

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

class AppBar;
class QLabel;
class QScrollArea;
class QStackedWidget;
class TicketGalleryItem;
class TicketGalleryListController;

namespace reactive {
class Page;
}
namespace ui {
class ItemGrid;
}

// A ticket's images in 3 to 10 columns by window width. The images are decoded one per
// event-loop turn, each scaled to its cell, so a large gallery never stalls the window.
class TicketGalleryListView : public QWidget {
  Q_OBJECT
 public:
  TicketGalleryListView(reactive::Page* page, std::shared_ptr<TicketGalleryListController> controller,
                        QWidget* parent = nullptr);

  // 3 up to 800 pixels, 4 above, 6 above 1200, 8 above 1600, 10 above 2000.
  static int columnsFor(double windowWidth);
  int columns() const;
  ui::ItemGrid* grid() const { return grid_; }
  AppBar* appBar() const { return appBar_; }
  QLabel* message() const { return message_; }
  QStackedWidget* body() const { return body_; }
  // Whether images still wait to be decoded or are being decoded.
  bool decoding() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  void decodeNext();
  int cellSide() const;
  // Makes the image cells square at the current width.
  void squareCells();

  std::shared_ptr<TicketGalleryListController> controller_;
  AppBar* appBar_;
  QStackedWidget* body_;
  QLabel* message_;
  QScrollArea* scroll_;
  ui::ItemGrid* grid_;
  QList<QPointer<TicketGalleryItem>> pending_;
  // Cells whose decoding was started: a few at a time, so a gallery of large pictures does not
  // take every core.
  QList<QPointer<TicketGalleryItem>> started_;
  QTimer decodeTimer_;
  QWidget* watchedWindow_ = nullptr;
  int builtColumns_ = 0;
};
