#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPixmap;
class QPushButton;

namespace reactive {

// A window-modal alert or confirmation: title, message and one or two buttons, at least
// kMinWidth wide, over its window dimmed by a barrier (objectName "modalBarrier"). It opens
// without blocking, reports through the callback and deletes itself when closed.
class MessageDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMinWidth = 320;
  static constexpr int kMaxWidth = 560;

  static MessageDialog* alert(QWidget* parent, const QString& title, const QString& message, const QString& okText,
                              std::function<void()> onClosed = {});
  // `onResult` gets true for the confirm button, false for cancel or closing the dialog.
  static MessageDialog* confirm(QWidget* parent, const QString& title, const QString& message,
                                const QString& confirmText, const QString& cancelText,
                                std::function<void(bool)> onResult);
  // A question whose confirm button deletes something: cancel is the default and holds the focus,
  // so Enter or a hasty second press keeps what was there. Every delete asks through this.
  static MessageDialog* confirmDelete(QWidget* parent, const QString& title, const QString& message,
                                      const QString& deleteText, const QString& cancelText,
                                      std::function<void(bool)> onResult);

  QString title() const;
  QString message() const;
  // An icon before the message, `gap` pixels from it; the dialog has none at first.
  void setIcon(const QPixmap& icon, int gap);
  // Hidden until an icon is set.
  QLabel* iconLabel() const { return icon_; }
  QPushButton* confirmButton() const { return confirm_; }
  // Null for an alert.
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  MessageDialog(QWidget* parent, const QString& title, const QString& message, const QString& confirmText,
                const QString& cancelText);
  static MessageDialog* ask(MessageDialog* dialog, std::function<void(bool)> onResult);

  QLabel* title_;
  QLabel* message_;
  QLabel* icon_;
  QHBoxLayout* messageRow_;
  QPushButton* confirm_;
  QPushButton* cancel_ = nullptr;
  QPointer<QWidget> barrier_;
};

}  // namespace reactive
