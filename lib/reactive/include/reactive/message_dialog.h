#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace reactive {

// A window-modal alert or confirmation: title, message and one or two buttons. It opens
// without blocking, reports through the callback and deletes itself when closed.
class MessageDialog : public QDialog {
  Q_OBJECT
 public:
  static MessageDialog* alert(QWidget* parent, const QString& title, const QString& message, const QString& okText,
                              std::function<void()> onClosed = {});
  // `onResult` gets true for the confirm button, false for cancel or closing the dialog.
  static MessageDialog* confirm(QWidget* parent, const QString& title, const QString& message,
                                const QString& confirmText, const QString& cancelText,
                                std::function<void(bool)> onResult);

  QString title() const;
  QString message() const;
  QPushButton* confirmButton() const { return confirm_; }
  // Null for an alert.
  QPushButton* cancelButton() const { return cancel_; }

 private:
  MessageDialog(QWidget* parent, const QString& title, const QString& message, const QString& confirmText,
                const QString& cancelText);

  QLabel* title_;
  QLabel* message_;
  QPushButton* confirm_;
  QPushButton* cancel_ = nullptr;
};

}  // namespace reactive
