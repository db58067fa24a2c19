#pragma once

#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>

class PasswordStrengthIndicator;
class QLineEdit;
class QPushButton;
class SetPasswordController;

namespace reactive {
class Page;
}

// The password-change form: old, new and confirmation fields, the strength indicator and
// Submit. A successful change renews the page after a moment, with the same login id.
class SetPasswordWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kRenewalDelay{1000};

  SetPasswordWidget(reactive::Page* page, std::shared_ptr<SetPasswordController> controller, int userId,
                    QWidget* parent = nullptr);
  ~SetPasswordWidget() override;

  // Sends the change when the new password is strong enough.
  QCoro::Task<> submit();
  // How long the page waits after a success before it renews itself.
  void setRenewalDelay(std::chrono::milliseconds delay) { renewalDelay_ = delay; }

  bool isStrongEnough() const { return strong_; }
  QLineEdit* oldPasswordField() const { return old_; }
  QLineEdit* newPasswordField() const { return new_; }
  QLineEdit* confirmPasswordField() const { return confirm_; }
  QPushButton* submitButton() const { return submit_; }
  PasswordStrengthIndicator* strengthIndicator() const { return strength_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void showLoading(bool loading);
  void renew();

  QPointer<reactive::Page> page_;
  std::shared_ptr<SetPasswordController> controller_;
  int userId_;
  std::chrono::milliseconds renewalDelay_ = kRenewalDelay;
  bool strong_ = false;
  QLineEdit* old_ = nullptr;
  QLineEdit* new_ = nullptr;
  QLineEdit* confirm_ = nullptr;
  PasswordStrengthIndicator* strength_ = nullptr;
  QPushButton* submit_ = nullptr;
  QWidget* progress_ = nullptr;
};
