/*
 * Shows a ticket's images as a grid of cells and feeds their decoding a few at a time. The
 * controller's state drives refresh(), which picks the loading, message or grid page and rebuilds
 * all cells on success. Cells with an image wait in a queue; a zero timer starts the first
 * decodes, and each finished cell pulls in the next. Window resizes rebuild the grid only when the
 * column count changes, while resizes of the scroll area merely adjust cell heights.
 */
#include "app/ui/view/tickets/ticket_gallery_list_view.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/controller/tickets/ticket_gallery_list_controller.h"
#include "app/ui/view/tickets/ticket_gallery_item.h"
#include "app/ui/widget/app_bar.h"
#include "l10n/app_localizations.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "ui/item_grid.h"

namespace {
constexpr int kGalleryGridSpacing = 2;
}  // namespace

TicketGalleryListView::TicketGalleryListView(reactive::Page* page,
                                             std::shared_ptr<TicketGalleryListController> controller, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      appBar_(new AppBar(QString(), page, false)),
      body_(new QStackedWidget),
      message_(new QLabel),
      scroll_(new QScrollArea),
      grid_(new ui::ItemGrid) {
  setObjectName(QStringLiteral("ticketGalleryListView"));
  message_->setObjectName(QStringLiteral("ticketGalleryMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  auto* loading = new QWidget;
  auto* loadingLayout = new QVBoxLayout(loading);
  auto* bar = new QProgressBar;
  bar->setObjectName(QStringLiteral("ticketGalleryLoading"));
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setFixedSize(120, 6);
  loadingLayout->addWidget(bar, 0, Qt::AlignCenter);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidget(grid_);
  // refresh() selects these pages by index: 0 loading, 1 message, 2 grid.
  body_->addWidget(loading);
  body_->addWidget(message_);
  body_->addWidget(scroll_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(body_, 1);

  // The scroll area, not its viewport: a scroll bar coming and going must not resize the cells.
  scroll_->installEventFilter(this);
  // Fires on the next event-loop turn, and decodeNext() stops it, so each start gives one run.
  decodeTimer_.setInterval(0);
  connect(&decodeTimer_, &QTimer::timeout, this, &TicketGalleryListView::decodeNext);
  controller_->state.subscribe(this, [this](const auto&) { refresh(); });
  // A null event sets only the title; the full refresh follows on its own.
  changeEvent(nullptr);
  refresh();
}

// The limits are exclusive: a width of 1200 still gives 4 columns and 1201 gives 6.
int TicketGalleryListView::columnsFor(double windowWidth) {
  if (windowWidth > 2000) return 10;
  if (windowWidth > 1600) return 8;
  if (windowWidth > 1200) return 6;
  if (windowWidth > 800) return 4;
  return 3;
}

// Measures the top-level window, not this view, so the count does not depend on how much of the
// window the view gets.
int TicketGalleryListView::columns() const { return columnsFor(window()->width()); }

// Uses the column count the grid was last built with, raised to at least 1 as it is 0 before the
// first build. With a scroll area 414 wide, a 14 wide bar and 4 columns, the side is (400 - 3 * 2)
// / 4 = 98.
int TicketGalleryListView::cellSide() const {
  const int columns = qMax(1, builtColumns_);
  // Room for a scroll bar is kept, so cells stay put whether one shows or not.
  const int width = scroll_->width() - scroll_->verticalScrollBar()->sizeHint().width();
  return qMax(1, (width - (columns - 1) * kGalleryGridSpacing) / columns);
}

// The final window may be known only once the view is shown, so the resize filter is moved to it
// here, and the grid is rebuilt if that window calls for another column count.
void TicketGalleryListView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (watchedWindow_ != window()) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window();
    watchedWindow_->installEventFilter(this);
  }
  if (builtColumns_ != columns()) refresh();
}

// Watches two objects: the window decides the number of columns, the scroll area the size of the
// cells. Events are passed on, not consumed.
bool TicketGalleryListView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == watchedWindow_ && builtColumns_ != columns()) refresh();
    else if (watched == scroll_) squareCells();
  }
  return QWidget::eventFilter(watched, event);
}

// The cast relies on refresh() putting nothing but TicketGalleryItem cells into the grid. Cells
// without an image keep their own fixed height.
void TicketGalleryListView::squareCells() {
  const int side = cellSide();
  for (QWidget* item : grid_->items())
    if (static_cast<TicketGalleryItem*>(item)->state() != TicketGalleryItem::State::noImage) item->setFixedHeight(side);
}

void TicketGalleryListView::changeEvent(QEvent* event) {
  if (event) QWidget::changeEvent(event);
  if (!event || event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    appBar_->setTitle(AppLocalizations(QLocale().name()).images());
    if (event) refresh();
  }
}

// Rebuilds every cell on success, which also starts their decoding anew; callers reacting to a
// resize therefore check first that the column count has changed.
void TicketGalleryListView::refresh() {
  const TicketPageState state = controller_->state();
  using Status = TicketPageState::Status;
  if (state.status == Status::loading) {
    body_->setCurrentIndex(0);
  } else if (state.status == Status::error) {
    message_->setText(state.error);
    body_->setCurrentIndex(1);
  } else if (state.status == Status::empty) {
    message_->setText(AppLocalizations(QLocale().name()).noImage());
    body_->setCurrentIndex(1);
  } else {
    body_->setCurrentIndex(2);
  }
  const int columns = this->columns();
  if (state.status != Status::success) {
    grid_->setItems({}, columns);
    // Recorded for an empty grid too, otherwise the comparisons on show and resize would keep
    // asking for a refresh.
    builtColumns_ = columns;
    return;
  }
  QList<QWidget*> items;
  // Both lists refer to the cells of the previous build, so the new queue starts from nothing.
  pending_.clear();
  started_.clear();
  for (const auto& entry : controller_->galleryList()) {
    auto* item = new TicketGalleryItem(entry->assetGalleryId, entry->image);
    connect(item, &TicketGalleryItem::clicked, this, [](qint64 assetGalleryId) {
      if (reactive::Navigator* navigator = appNavigator())
        navigator->push(makeTicketGalleryFullImagePage(QString::number(assetGalleryId)));
    });
    // A finished cell frees a place, so its signal starts the next one waiting.
    connect(item, &TicketGalleryItem::decoded, this, &TicketGalleryListView::decodeNext);
    if (item->state() == TicketGalleryItem::State::pending) pending_.append(item);
    items.append(item);
  }
  grid_->setItems(items, columns);
  // Has to come before squareCells(), which computes the side from this count and reads the cells
  // just handed to the grid.
  builtColumns_ = columns;
  squareCells();
  if (!pending_.isEmpty()) decodeTimer_.start();
}

bool TicketGalleryListView::decoding() const {
  if (!pending_.isEmpty()) return true;
  return std::any_of(started_.cbegin(), started_.cend(), [](const auto& item) { return item && item->isDecoding(); });
}

// Tops up the running decodes to the limit. With five cells waiting and none running, two start;
// as each one ends, this runs again and starts another.
void TicketGalleryListView::decodeNext() {
  decodeTimer_.stop();
  constexpr int kDecodesAtOnce = 2;
  // Drops cells that are gone or finished first, so only decodes still running count against the
  // limit.
  started_.removeIf([](const auto& item) { return !item || !item->isDecoding(); });
  while (!pending_.isEmpty() && started_.size() < kDecodesAtOnce) {
    const QPointer<TicketGalleryItem> item = pending_.takeFirst();
    // A cell destroyed while queued leaves a null pointer, which is skipped without using up a
    // place.
    if (!item) continue;
    item->decode(cellSide());
    if (item->isDecoding()) started_.append(item);
  }
}
