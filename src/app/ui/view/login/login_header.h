#pragma once

#include <QWidget>
#include <memory>

#include "app/ui/view/login/login_view.h"

class LoginController;
class NetworkImage;
class QStackedLayout;

// The sign-in page's client logo, centred with a margin of 50 in a block of 30 % of the screen
// height (25 % while an on-screen keyboard is up): a spinner while the controller has no logo
// address, else the image from it, 8 % of the height high, or an error icon when it fails.
class LoginView::Header : public QWidget {
 public:
  Header(int screenHeight, std::shared_ptr<LoginController> controller, QWidget* parent = nullptr);

  void setScreenHeight(int screenHeight, bool keyboardOpen = false);
  bool showsSpinner() const;
  NetworkImage* logo() const { return logo_; }

 private:
  std::shared_ptr<LoginController> controller_;
  QStackedLayout* stack_ = nullptr;
  QWidget* spinner_ = nullptr;
  NetworkImage* logo_ = nullptr;
};
