#pragma once

#include "reactive/page.h"

class LoginView;

// The sign-in page. biometricOnTap: opened after a user action (server chosen, signed out),
// so a biometric scan waits for a tap; false when the home router opens it at start.
class LoginPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "LoginPage";

  explicit LoginPage(bool biometricOnTap, QWidget* parent = nullptr);

  bool biometricOnTap() const { return biometricOnTap_; }
  LoginView* view() const { return view_; }

 private:
  bool biometricOnTap_;
  LoginView* view_ = nullptr;
};
