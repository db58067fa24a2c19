/*
 * Declares the widget that joins an app bar and the password form and itself handles only the
 * title's language.
 */
#pragma once

#include <memory>

#include <QWidget>

class AppBar;
class SetPasswordController;
class SetPasswordWidget;

namespace reactive {
class Page;
}

// The password page's frame: the app bar "Change Password" over the form.
class SetPasswordView : public QWidget {
  Q_OBJECT

 public:
  SetPasswordView(reactive::Page* page, std::shared_ptr<SetPasswordController> controller, int userId,
                  QWidget* parent = nullptr);

  AppBar* appBar() const { return appBar_; }
  SetPasswordWidget* form() const { return form_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  // Both are children of this view and are deleted with it; the getters hand them out without
  // ownership.
  AppBar* appBar_ = nullptr;
  SetPasswordWidget* form_ = nullptr;
};
