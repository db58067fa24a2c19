#pragma once

#include <QStackedWidget>
#include <functional>

#include "l10n/app_localizations.h"

class AppBar;
class LoadStatus;
class QEvent;
class QLabel;

namespace ui {
class LazyItemGrid;
}

// The body of a page of report cards: its loading animation, a message for no records or an
// error, and a grid of cards of one height, built as they scroll into view.
class ReportGridBody : public QStackedWidget {
 public:
  ReportGridBody(QWidget* loading, const QString& messageName, const QString& gridName, int itemHeight,
                 QWidget* parent = nullptr);

  QLabel* messageLabel() const { return message_; }
  ui::LazyItemGrid* grid() const { return grid_; }

  // The loading animation, or the message (the `emptyText` for no records): false. The grid: true,
  // and the caller fills it.
  bool showStatus(const LoadStatus& status, AppLocalizations::Key emptyText);
  // For the page's changeEvent: cards draw in the theme, language and direction they were made in,
  // so after a change of one of these `remake` runs once, on the next turn of the event loop.
  void remakeAfter(const QEvent* event, std::function<void()> remake);

  // Back on the bar answers "refresh", so the opener reloads what a deletion changed.
  static void backAnswersRefresh(AppBar* appBar);

 private:
  QLabel* message_;
  ui::LazyItemGrid* grid_;
  bool remakePending_ = false;
};
