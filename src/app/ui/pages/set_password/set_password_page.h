#pragma once

#include "reactive/page.h"

class SetPasswordView;

// The password change of the signed-in login. Its route argument "user_id" (a property of
// that name) is the login id the change is sent for.
class SetPasswordPage : public reactive::Page {
  Q_OBJECT

 public:
  static constexpr const char* kRouteName = "SetPasswordPage";

  explicit SetPasswordPage(int userId, QWidget* parent = nullptr);

  int userId() const;
  SetPasswordView* view() const { return view_; }

 private:
  SetPasswordView* view_ = nullptr;
};
