/*
 * Builds modal notices and questions whose answer arrives through a callback, not a return value.
 * The static functions construct the dialog, connect the callback to finished and call open(),
 * which returns at once. The buttons just accept or reject, so Escape and cancel end the same way.
 */
#include "reactive/message_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "reactive/modal_barrier.h"

namespace reactive {

MessageDialog::MessageDialog(QWidget* parent, const QString& title, const QString& message, const QString& confirmText,
                             const QString& cancelText)
    : QDialog(parent),
      title_(new QLabel(title, this)),
      message_(new QLabel(message, this)),
      confirm_(new QPushButton(confirmText, this)) {
  // The dialog goes away after closing, so a pointer returned by alert or confirm must not be used
  // past that point.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::WindowModal);
  setWindowTitle(title);
  title_->setObjectName("dialogTitle");
  message_->setObjectName("dialogMessage");
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  message_->setWordWrap(true);
  // At the leading edge of the dialog, also for a text whose own script runs the other way.
  const Qt::Alignment leading = Qt::AlignAbsolute | (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
  // AlignAbsolute stops Qt from mirroring the side again: for right-to-left text a plain
  // AlignRight would come out on the left.
  title_->setAlignment(leading | Qt::AlignVCenter);
  message_->setAlignment(leading | Qt::AlignVCenter);
  confirm_->setObjectName("confirmButton");
  confirm_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // An empty cancel text makes a one-button dialog and leaves cancel_ null.
  if (!cancelText.isEmpty()) {
    cancel_ = new QPushButton(cancelText, this);
    cancel_->setObjectName("cancelButton");
    buttons->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  }
  buttons->addWidget(confirm_);
  connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->setSpacing(16);
  layout->addWidget(title_);
  // The message, after an icon when one is set.
  messageRow_ = new QHBoxLayout;
  icon_ = new QLabel(this);
  icon_->setObjectName("dialogIcon");
  // While hidden, the icon takes no room in the row, and neither does the spacing beside it.
  icon_->hide();
  messageRow_->addWidget(icon_, 0, Qt::AlignVCenter);
  messageRow_->addWidget(message_, 1);
  layout->addLayout(messageRow_);
  layout->addLayout(buttons);
  // A short question stays on one line; a long text wraps within a readable width.
  setMinimumWidth(kMinWidth);
  setMaximumWidth(kMaxWidth);
}

void MessageDialog::showEvent(QShowEvent* event) {
  // The barrier covers the parent's whole top-level window, not just the parent. Showing the
  // dialog again adds no second one while the first exists, and a dialog without a parent gets
  // none.
  if (!barrier_ && parentWidget()) barrier_ = new ModalBarrier(parentWidget()->window(), this);
  QDialog::showEvent(event);
}

MessageDialog* MessageDialog::alert(QWidget* parent, const QString& title, const QString& message,
                                    const QString& okText, std::function<void()> onClosed) {
  // The empty cancel text leaves only the OK button. onClosed runs however the alert is closed,
  // since finished follows both accept and reject.
  auto* dialog = new MessageDialog(parent, title, message, okText, {});
  connect(dialog, &QDialog::finished, dialog, [onClosed = std::move(onClosed)](int) {
    // The default argument is an empty function, and calling that would throw.
    if (onClosed) onClosed();
  });
  dialog->open();
  return dialog;
}

MessageDialog* MessageDialog::confirm(QWidget* parent, const QString& title, const QString& message,
                                      const QString& confirmText, const QString& cancelText,
                                      std::function<void(bool)> onResult) {
  return ask(new MessageDialog(parent, title, message, confirmText, cancelText), std::move(onResult));
}

MessageDialog* MessageDialog::confirmDelete(QWidget* parent, const QString& title, const QString& message,
                                            const QString& deleteText, const QString& cancelText,
                                            std::function<void(bool)> onResult) {
  // Never without a way out.
  auto* dialog = new MessageDialog(parent, title, message, deleteText,
                                   cancelText.isEmpty() ? QStringLiteral("Cancel") : cancelText);
  // Set before the dialog shows, so its first frame already has cancel marked and focused.
  dialog->confirm_->setDefault(false);
  // cancel_ is never null here, because the fallback text above is not empty. The constructor made
  // confirm_ the default, so the role has to be moved over.
  dialog->cancel_->setDefault(true);
  dialog->cancel_->setFocus(Qt::OtherFocusReason);
  return ask(dialog, std::move(onResult));
}

// Shared end of confirm and confirmDelete. The callback is connected before open(), so no result
// can be missed, and anything but Accepted counts as false.
MessageDialog* MessageDialog::ask(MessageDialog* dialog, std::function<void(bool)> onResult) {
  connect(dialog, &QDialog::finished, dialog, [onResult = std::move(onResult)](int result) {
    if (onResult) onResult(result == QDialog::Accepted);
  });
  dialog->open();
  return dialog;
}

QString MessageDialog::title() const { return title_->text(); }

QString MessageDialog::message() const { return message_->text(); }

void MessageDialog::setIcon(const QPixmap& icon, int gap) {
  // The row holds just the icon and the message, so its spacing is exactly the gap between them.
  messageRow_->setSpacing(gap);
  icon_->setPixmap(icon);
  icon_->show();
}

}  // namespace reactive
