/*
 * Opens inbox alerts in bottom sheets, either after a fetch or from an alert already in hand. For
 * a fetch, the sheet appears at once with a busy sign and a detached coroutine later swaps that
 * sign for the card. Since the user can close the sheet during the wait, the coroutine holds the
 * widgets through QPointer and checks them before use. In both cases the card's close request
 * closes its sheet.
 */
#include "app/ui/view/notification/notification_alert_sheets.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "app/controller/notification/notificaiton_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/ui/view/notification/notification_tab.h"
#include "app/ui/view/notification/user_alert_card.h"
#include "ui/bottom_sheet.h"

namespace {

constexpr qreal kAlertSheetShare = 0.75;

// The scroll area takes ownership of the card and, being resizable, fits it to its own width, so a
// tall card scrolls inside the sheet.
QScrollArea* scrolled(QWidget* card) {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(card);
  return scroll;
}

// Fills the sheet once the alert is there. The holder and the sheet may have closed meanwhile;
// the controller is kept alive by the frame.
QCoro::Task<> fillAlertSheet(QPointer<QWidget> holder, QPointer<ui::BottomSheet> sheet,
                             std::shared_ptr<NotificationController> controller, int type) {
  // A failed fetch leaves this list empty and then takes the same path as a fetch that found
  // nothing.
  QList<std::shared_ptr<UserAlertNotificationListModel>> alerts;
  try {
    alerts = co_await controller->getNotification(type);
  } catch (const std::exception&) {
  }
  // The wait may have outlived the content widget, so this check has to come before any use of its
  // layout.
  if (!holder) co_return;
  // takeAt hands over the layout item, and deleting the item does not delete its widget, so both
  // are deleted here. This happens before the empty check so that the busy sign also goes when
  // there is no alert to show.
  QLayoutItem* busy = holder->layout()->takeAt(0);
  if (busy) {
    delete busy->widget();
    delete busy;
  }
  if (alerts.isEmpty()) co_return;
  auto* card = new UserAlertCard(alerts.first(), false);
  QObject::connect(card, &UserAlertCard::closeRequested, holder, [sheet] {
    if (sheet) sheet->close();
  });
  holder->layout()->addWidget(scrolled(card));
}

}  // namespace

void NotificationAlertSheets::openAlertSheet(QWidget* window, std::shared_ptr<NotificationController> controller,
                                             int type) {
  // The sheet shows the tapped message's alert (its tab's selection): the desktop focuses nothing.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("alertSheet"));
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(NotificationTab::centredBusy());
  ui::BottomSheet* sheet = ui::BottomSheet::open(window, content, kAlertSheetShare);
  // The sheet is complete and open before the task starts, so even a fetch that finishes without
  // waiting finds the busy sign at position 0 to replace.
  startDetached(
      fillAlertSheet(QPointer<QWidget>(content), QPointer<ui::BottomSheet>(sheet), std::move(controller), type));
}

// With the alert already at hand the card goes in before the sheet opens, without a busy sign or a
// coroutine.
void NotificationAlertSheets::openFocusSheet(QWidget* window, std::shared_ptr<UserAlertNotificationListModel> alert) {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("focusSheet"));
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* card = new UserAlertCard(std::move(alert), false);
  layout->addWidget(scrolled(card));
  ui::BottomSheet* sheet = ui::BottomSheet::open(window, content, kAlertSheetShare);
  QObject::connect(card, &UserAlertCard::closeRequested, sheet, &QWidget::close);
}
