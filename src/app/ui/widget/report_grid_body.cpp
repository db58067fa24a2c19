/*
 * Stacks three pages in a fixed order, loading at 0, message at 1 and grid at 2. A page hands each
 * new load status to showStatus(), which picks one of them by that index, so the order of the
 * addWidget() calls must not change. Theme or language changes go to remakeAfter(), which gathers
 * a burst of them into one remake.
 */
#include "app/ui/widget/report_grid_body.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "app/controller/shared/load_status.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/report_grid_columns.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "ui/lazy_item_grid.h"

ReportGridBody::ReportGridBody(QWidget* loading, const QString& messageName, const QString& gridName, int itemHeight,
                               QWidget* parent)
    : QStackedWidget(parent), message_(new QLabel), grid_(new ui::LazyItemGrid) {
  message_->setObjectName(messageName);
  // An error text holding markup is shown as it stands and not rendered.
  message_->setTextFormat(Qt::PlainText);
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  QFont font = message_->font();
  font.setPixelSize(14);
  message_->setFont(font);
  grid_->setObjectName(gridName);
  grid_->setSpacing(4);
  grid_->setItemHeight(itemHeight);
  grid_->setColumnsForWidth(columnCountForWidth);
  auto* loadingBox = new QWidget;
  auto* loadingColumn = new QVBoxLayout(loadingBox);
  loadingColumn->setContentsMargins(0, 0, 0, 0);
  loadingColumn->addWidget(loading, 0, Qt::AlignTop);
  addWidget(loadingBox);
  addWidget(message_);
  addWidget(grid_);
}

bool ReportGridBody::showStatus(const LoadStatus& status, AppLocalizations::Key emptyText) {
  using Kind = LoadStatus::Kind;
  if (status.kind == Kind::loading) {
    setCurrentIndex(0);
    return false;
  }
  if (status.kind != Kind::success) {
    message_->setText(status.kind == Kind::empty ? AppLocalizations(QLocale().name()).text(emptyText) : status.message);
    setCurrentIndex(1);
    return false;
  }
  setCurrentIndex(2);
  return true;
}

void ReportGridBody::remakeAfter(const QEvent* event, std::function<void()> remake) {
  const auto type = event->type();
  if (type != QEvent::PaletteChange && type != QEvent::LanguageChange && type != QEvent::LocaleChange &&
      type != QEvent::LayoutDirectionChange)
    return;
  // The first change queues the remake and later ones return here, so a theme and a language
  // change together cost one. The flag is cleared before remake() runs, so a change during it
  // queues another.
  if (std::exchange(remakePending_, true)) return;
  QMetaObject::invokeMethod(
      this,
      [this, remake = std::move(remake)] {
        remakePending_ = false;
        remake();
      },
      Qt::QueuedConnection);
}

void ReportGridBody::backAnswersRefresh(AppBar* appBar) {
  QToolButton* back = appBar->backButton();
  // Drops the clicked handlers that have the bar as receiver, also one from an earlier call, so a
  // click goes back once.
  QObject::disconnect(back, &QToolButton::clicked, appBar, nullptr);
  QObject::connect(back, &QToolButton::clicked, appBar, [] {
    if (reactive::Navigator* navigator = appNavigator()) navigator->back(QStringLiteral("refresh"));
  });
}
