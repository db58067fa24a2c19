/*
 * Shows the filtered tickets as a grid of cards, with a status filter in the app bar. Choosing a
 * status writes the status controller's selectedStatus; the list view itself only follows its own
 * controller's state and filtered list. Every trigger (data, window width, theme, language, a card
 * being released) ends in ticketListMethod(), which picks the page and either remakes single cards
 * or resets the whole grid. While a card is busy that work is put off and remembered in pending_.
 * The builtTickets_ and builtColumns_ members record what the grid was last built from, so both
 * must change together with it.
 */
#include "app/ui/view/tickets/ticket_list_view.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/constants/app_global.h"
#include "app/controller/tickets/ticket_list_controller.h"
#include "app/controller/tickets/ticket_status_controller.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/view/tickets/card_view.h"
#include "app/ui/widget/app_bar.h"
#include "l10n/app_localizations.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "ui/floating_action_button.h"
#include "ui/lazy_item_grid.h"

namespace {

constexpr char32_t kAddIcon = 0xE145;

// The empty range makes a busy indicator. Only the height is fixed, so the width follows the
// layout unless the caller fixes it too.
QProgressBar* busyBar(const char* name, int height) {
  auto* bar = new QProgressBar;
  bar->setObjectName(QLatin1String(name));
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setFixedHeight(height);
  return bar;
}

}  // namespace

TicketFilterDropdown::TicketFilterDropdown(std::shared_ptr<TicketStatusController> controller, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      stack_(new QStackedWidget),
      error_(new QLabel),
      combo_(new QComboBox) {
  setObjectName(QStringLiteral("ticketFilter"));
  error_->setObjectName(QStringLiteral("ticketFilterError"));
  error_->setAlignment(Qt::AlignCenter);
  combo_->setObjectName(QStringLiteral("ticketFilterCombo"));
  // The order of these four pages matches the indexes in refresh(): 0 loading, 1 blank, 2 error, 3
  // combo box.
  stack_->addWidget(busyBar("ticketFilterLoading", 4));
  stack_->addWidget(new QWidget);
  stack_->addWidget(error_);
  stack_->addWidget(combo_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);
  // The activated signal comes only from a user's choice, so refilling the combo box in refresh()
  // can't write a selection back to the controller.
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    const auto& statuses = controller_->statusList();
    // The index is looked up in the controller's current list, hence the range check. Assigning
    // selectedStatus is what notifies its subscribers, this widget among them.
    if (index >= 0 && index < statuses.size()) controller_->selectedStatus = *statuses.at(index);
  });
  controller_->state.subscribe(this, [this](const TicketPageState&) { refresh(); });
  controller_->selectedStatus.subscribe(this, [this](const std::optional<TicketStatus>&) { refresh(); });
  refresh();
}

void TicketFilterDropdown::refresh() {
  const TicketPageState state = controller_->state();
  using Status = TicketPageState::Status;
  stack_->setCurrentIndex(state.status == Status::loading ? 0
                          : state.status == Status::empty ? 1
                          : state.status == Status::error ? 2
                                                          : 3);
  error_->setText(QStringLiteral("A error occurred: ") + state.error);
  // Clearing and refilling would otherwise emit index changes for selections nobody made. The
  // blocker lasts until the function returns, so it covers setCurrentIndex() as well.
  const QSignalBlocker blocker(combo_);
  combo_->clear();
  // Stays -1, meaning no selection, when nothing is selected or the selected status is no longer
  // in the list.
  int current = -1;
  const auto& statuses = controller_->statusList();
  for (int i = 0; i < statuses.size(); ++i) {
    combo_->addItem(statuses.at(i)->name, statuses.at(i)->id);
    if (controller_->selectedStatus() && *controller_->selectedStatus() == *statuses.at(i)) current = i;
  }
  // Needed even for -1, because a combo box selects its first item by itself when filled from
  // empty.
  combo_->setCurrentIndex(current);
}

TicketListView::TicketListView(reactive::Page* page, std::shared_ptr<TicketListController> controller,
                               std::shared_ptr<TicketStatusController> statusController, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      appBar_(new AppBar(QString(), page, true)),
      body_(new QStackedWidget),
      message_(new QLabel),
      grid_(new ui::LazyItemGrid) {
  setObjectName(QStringLiteral("ticketListView"));
  appBar_->setTitleWidget(new TicketFilterDropdown(std::move(statusController)));
  message_->setObjectName(QStringLiteral("ticketListMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  auto* loading = new QWidget;
  auto* loadingLayout = new QVBoxLayout(loading);
  auto* bar = busyBar("ticketListLoading", 6);
  bar->setFixedWidth(120);
  loadingLayout->addWidget(bar, 0, Qt::AlignCenter);
  grid_->setObjectName(QStringLiteral("ticketListScroll"));
  // The cast holds because makeCard() is the grid's only source of items; another kind of widget
  // in the grid would break it here and in anyCardBusy().
  grid_->setPinned([](const QWidget* card) { return static_cast<const MyCard*>(card)->isBusy(); });
  body_->addWidget(loading);
  body_->addWidget(message_);
  body_->addWidget(grid_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(body_, 1);

  // Read once, at construction: a later change of the flag neither adds nor removes the button.
  if (gUserAddNew) {
    auto* add = new ui::FloatingActionButton(IconFont::icon(kAddIcon, palette().color(QPalette::HighlightedText)),
                                             QStringLiteral("Add new ticket"), this);
    connect(add, &QToolButton::clicked, this, [] {
      if (reactive::Navigator* navigator = appNavigator()) navigator->push(makeTicketAddPage());
    });
    // The last card can scroll clear of the button: its "… ago" line stood under it.
    grid_->setBottomRoom(add->height() + 2 * ui::FloatingActionButton::kMargin);
  }

  // Both are needed, since the filtered list can change while the state stays the same.
  controller_->state.subscribe(this, [this](const TicketPageState&) { refresh(); });
  controller_->filteredTicketList.subscribe(this, [this](const auto&) { refresh(); });
  refresh();
}

// The limits are exclusive: 1200 pixels give 2 columns, 1201 give 3.
int TicketListView::columnsFor(double windowWidth) {
  if (windowWidth > 2000) return 5;
  if (windowWidth > 1600) return 4;
  if (windowWidth > 1200) return 3;
  if (windowWidth > 800) return 2;
  return 1;
}

// Measures the top-level window, not this widget. Before the view is placed in a window, window()
// is the view itself, so showEvent() checks the count again.
int TicketListView::columns() const { return columnsFor(window()->width()); }

void TicketListView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The view may be shown in another window than before, so the filter moves along with it and
  // only one window is watched at a time.
  if (watchedWindow_ != window()) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window();
    watchedWindow_->installEventFilter(this);
  }
  if (builtColumns_ != columns()) refresh();
}

bool TicketListView::eventFilter(QObject* watched, QEvent* event) {
  // Most resizes change nothing: going from 1210 to 1300 pixels keeps 3 columns, while going from
  // 1190 to 1210 moves from 2 to 3 and rebuilds. The event is only observed and goes on to the
  // window.
  if (watched == watchedWindow_ && event->type() == QEvent::Resize && builtColumns_ != columns()) refresh();
  return QWidget::eventFilter(watched, event);
}

void TicketListView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Cards draw their icons and texts in the theme and language they were built in.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange ||
      event->type() == QEvent::LocaleChange)
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Without recorded tickets sameTickets() fails, which forces a full rebuild though the
          // data is unchanged. If a busy card delays the rebuild, the list stays empty and the
          // later refresh still remakes every card. The queued call keeps cards from being
          // replaced while the change event is still being delivered.
          builtTickets_.clear();
          refresh();
        },
        Qt::QueuedConnection);
}

bool TicketListView::anyCardBusy() const {
  for (QWidget* item : grid_->items())
    if (static_cast<MyCard*>(item)->isBusy()) return true;
  return false;
}

void TicketListView::refresh() { ticketListMethod(columns()); }

void TicketListView::ticketListMethod(int columns) {
  // A card whose menu or details are open stays until they close; the list follows then.
  if (anyCardBusy()) {
    // Nothing is touched, not even the visible page; the card's released signal later brings the
    // refresh back through makeCard()'s connection.
    pending_ = true;
    return;
  }
  pending_ = false;
  const TicketPageState state = controller_->state();
  using Status = TicketPageState::Status;
  const auto& shown = controller_->filteredTicketList();
  if (state.status == Status::loading) {
    body_->setCurrentIndex(0);
  } else if (state.status == Status::error) {
    message_->setText(state.error);
    body_->setCurrentIndex(1);
  } else if (state.status == Status::empty || shown.isEmpty()) {
    // Reached both when there are no tickets at all and when the filter leaves none.
    message_->setText(AppLocalizations(QLocale().name()).noTickets());
    body_->setCurrentIndex(1);
  } else {
    body_->setCurrentIndex(2);
  }
  const bool showing = body_->currentIndex() == 2;
  // The same tickets in the same places (one was refreshed): only its card is made again.
  if (showing && columns == builtColumns_ && sameTickets(shown)) {
    // Compares pointers, not contents: a refreshed ticket has the same recordId but a new model
    // object. With 50 tickets and one replaced, one card is remade and the others are left alone.
    for (int i = 0; i < shown.size(); ++i)
      if (shown[i] != builtTickets_[i]) grid_->remakeItem(i);
    builtTickets_ = shown;
    return;
  }
  // On the loading and message pages the count is 0, which empties the grid. The recorded tickets
  // are cleared with it, so the next list is built in full.
  grid_->setItems(showing ? int(shown.size()) : 0, columns, [this](int index) { return makeCard(index); });
  builtTickets_ = showing ? shown : QList<std::shared_ptr<TicketListModel>>();
  builtColumns_ = columns;
}

// The released connection is queued, because the refresh may destroy the card that is emitting. If
// another card is still busy by then, ticketListMethod() sets pending_ again and waits for that
// one.
MyCard* TicketListView::makeCard(int index) {
  auto* card = new MyCard(index, controller_);
  connect(
      card, &MyCard::released, this,
      [this] {
        if (pending_) refresh();
      },
      Qt::QueuedConnection);
  return card;
}

bool TicketListView::sameTickets(const QList<std::shared_ptr<TicketListModel>>& shown) const {
  // The sizes must agree before the loop may index both lists. An empty list never counts as the
  // same, so it always takes the setItems() path.
  if (shown.isEmpty() || shown.size() != builtTickets_.size() || grid_->count() != shown.size()) return false;
  for (int i = 0; i < shown.size(); ++i)
    if (shown[i]->recordId != builtTickets_[i]->recordId) return false;
  return true;
}
