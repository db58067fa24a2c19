/*
 * Shows a frameless modal dialog that follows a refresh through its controller's refreshName and
 * isRefreshCancel. Both are subscribed to redraw(), which derives the text and the button's
 * visibility from the controller's current state. The Cancel button merely raises the flag and
 * leaves the dialog open; the controller's destruction closes it.
 */
#include "app/ui/widget/refresh_progress_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/ui/widget/three_dot_animation.h"
#include "l10n/app_localizations.h"

RefreshProgressDialog::RefreshProgressDialog(OnDemandUserNotificationListController* controller, QWidget* parent)
    : QDialog(parent), controller_(controller), text_(new QLabel(this)), cancel_(new QPushButton(this)) {
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->addWidget(new ThreeDotAnimation(this), 0, Qt::AlignHCenter);
  column->addSpacing(10);
  text_->setAlignment(Qt::AlignCenter);
  text_->setStyleSheet(QStringLiteral("color: white;"));
  column->addWidget(text_, 0, Qt::AlignHCenter);
  cancel_->setText(AppLocalizations(QLocale().name()).cancel());
  cancel_->setFixedWidth(100);
  column->addWidget(cancel_, 0, Qt::AlignHCenter);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (controller_) controller_->isRefreshCancel = true;
  });
  // The controller must not be null here, as it is used directly; the null checks elsewhere cover
  // one destroyed later.
  controller->refreshName.subscribe(this, [this](const QString&) { redraw(); });
  controller->isRefreshCancel.subscribe(this, [this](bool) { redraw(); });
  connect(controller, &QObject::destroyed, this, &QDialog::close);
  redraw();
}

void RefreshProgressDialog::redraw() {
  const bool cancelled = controller_ && controller_->isRefreshCancel();
  // With the controller gone the name is empty and the text ends after "Refreshing ".
  text_->setText(cancelled ? QStringLiteral("Cancelling...")
                           : QStringLiteral("Refreshing ") + (controller_ ? controller_->refreshName() : QString()));
  cancel_->setVisible(!cancelled);
}

void RefreshProgressDialog::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter painter(this);
  // The window's own background is translucent, so this fill darkens what lies behind: alpha 190
  // of 255 is about 75 % black, against which the white text is read.
  painter.fillRect(rect(), QColor(0, 0, 0, 190));
}

void RefreshProgressDialog::keyPressEvent(QKeyEvent* event) {
  // The back action is refused: only the refresh's end closes the dialog.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}
