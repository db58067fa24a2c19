/*
 * Shows a ticket's history as a page under an app bar. The controller's state drives everything:
 * the constructor subscribes to it, and refresh() picks one of three stacked pages (progress bar,
 * message, scrolling rows) and rebuilds the rows from the controller's list. Language and locale
 * changes take the same path, so texts and relative times are made anew instead of being patched.
 */
#include "app/ui/view/tickets/ticket_history_list_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/constants/app_global.h"
#include "app/controller/tickets/ticket_history_list_controller.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/widget/app_bar.h"
#include "helpers/date_to_time_ago.h"
#include "l10n/app_localizations.h"

namespace {

// Returns a row without a parent; inserting it into rowsLayout_ hands it to list_. The object name
// must stay as it is, because rows() finds the rows by it and refresh() deletes what rows() finds.
QWidget* ticketHistoryRow(const TicketHistoryModel& entry, Qt::Alignment leading) {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("ticketHistoryRow"));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new QLabel(entry.status);
  title->setObjectName(QStringLiteral("ticketHistoryStatus"));
  QFont titleFont = title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.1);
  title->setFont(titleFont);
  title->setAlignment(leading | Qt::AlignVCenter);
  auto* subtitle = new QLabel(entry.action);
  subtitle->setObjectName(QStringLiteral("ticketHistoryAction"));
  subtitle->setAlignment(leading | Qt::AlignVCenter);
  texts->addWidget(title);
  texts->addWidget(subtitle);
  auto* when = new QLabel(QStringLiteral("# ") + DatetoTimeAgo::calculateTime(entry.createdDate, int(gUserTimezone)));
  when->setObjectName(QStringLiteral("ticketHistoryTime"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(16, 8, 16, 8);
  // The stretch of 1 gives the texts all spare width and keeps the time at the row's far end.
  layout->addLayout(texts, 1);
  layout->addWidget(when, 0, Qt::AlignVCenter);
  return row;
}

}  // namespace

TicketHistoryListView::TicketHistoryListView(reactive::Page* page,
                                             std::shared_ptr<TicketHistoryListController> controller, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      appBar_(new AppBar(QString(), page, false)),
      body_(new QStackedWidget),
      message_(new QLabel),
      list_(new QWidget),
      rowsLayout_(new QVBoxLayout(list_)) {
  setObjectName(QStringLiteral("ticketHistoryListView"));
  message_->setObjectName(QStringLiteral("ticketHistoryMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  auto* loading = new QWidget;
  auto* loadingLayout = new QVBoxLayout(loading);
  auto* bar = new QProgressBar;
  bar->setObjectName(QStringLiteral("ticketHistoryLoading"));
  // An empty range turns the bar into a busy indicator without a percentage.
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setFixedSize(120, 6);
  loadingLayout->addWidget(bar, 0, Qt::AlignCenter);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  // This stretch stays the last item: rows are inserted before it, so a short list sits at the
  // top.
  rowsLayout_->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(list_);
  // The order of these three calls fixes the page numbers refresh() uses: 0 loading, 1 message, 2
  // rows.
  body_->addWidget(loading);
  body_->addWidget(message_);
  body_->addWidget(scroll);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(body_, 1);
  controller_->state.subscribe(this, [this](const auto&) { refresh(); });
  refresh();
}

QList<QWidget*> TicketHistoryListView::rows() const {
  // Searches direct children only, so widgets nested inside a row are never returned.
  return list_->findChildren<QWidget*>(QStringLiteral("ticketHistoryRow"), Qt::FindDirectChildrenOnly);
}

void TicketHistoryListView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) refresh();
}

void TicketHistoryListView::refresh() {
  const AppLocalizations texts(QLocale().name());
  appBar_->setTitle(texts.history());
  const TicketPageState state = controller_->state();
  using Status = TicketPageState::Status;
  // Deleting a row also takes it out of the layout, which leaves only the stretch. Old rows go in
  // every state, not just when new ones follow.
  qDeleteAll(rows());
  if (state.status == Status::loading) {
    body_->setCurrentIndex(0);
  } else if (state.status == Status::error) {
    message_->setText(state.error);
    body_->setCurrentIndex(1);
  } else if (state.status == Status::empty) {
    message_->setText(texts.noHistory());
    body_->setCurrentIndex(1);
  } else {
    // Counts up from the top: three entries land at 0, 1 and 2, and the stretch moves to 3.
    int at = 0;
    for (const auto& entry : controller_->historyList())
      rowsLayout_->insertWidget(at++, ticketHistoryRow(*entry, leadingEdge(*this)));
    body_->setCurrentIndex(2);
  }
}
