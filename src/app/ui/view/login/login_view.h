#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "app/controller/login/login_controller.h"

class Footer;
class MyBiometric;
class MyPreferences;
class NetworkImage;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QToolButton;
class ThreeDotAnimation;

namespace platform {
class BiometricAuthenticator;
}

// The sign-in page's content: the loading dots while a sign-in runs, else the form column
// (client logo, account fields, Login, the biometric offer on phones, "Go to server", the
// maker's footer) and, on the desktop, the home background beside it.
class LoginView : public QWidget {
  Q_OBJECT
 public:
  // The client-logo header (login_header.h).
  class Header;

  static constexpr int kFieldWidth = 800;
  static constexpr const char* kBackground = ":/images/qvl_background.png";

  explicit LoginView(bool biometricOnTap, QWidget* parent = nullptr);

  // Device support, the stored login name, then a rebuild of the biometric offer.
  void bioMetricProcess();
  // Asks for the scan when the stored biometric switch is on.
  void biometricCheck();
  // The scan, then the sign-in as the stored account when it passed.
  void biometricsProcess();
  // The platform's scan; false when it fails or is refused.
  bool authenticateWithBiometrics();

  bool showsLoading() const;
  Header* header() const { return header_; }
  QLineEdit* userNameField() const { return userName_; }
  QLineEdit* passwordField() const { return password_; }
  QPushButton* loginButton() const { return login_; }
  MyBiometric* biometric() const { return biometric_; }
  QToolButton* goToServerButton() const { return goToServer_; }
  // Null on phones.
  NetworkImage* background() const { return background_; }

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildFields();
  QWidget* buildContent();
  void bindController(QWidget* content);
  void retranslate();
  void updateBiometric();
  void goToServer();

  bool biometricOnTap_;
  std::shared_ptr<platform::BiometricAuthenticator> authenticator_;
  std::shared_ptr<MyPreferences> myPreferences_;
  std::shared_ptr<LoginController> controller_;
  bool storedBiometricSwitch_ = false;
  QString storedLoginName_;
  LoginController::SupportState supportState_ = LoginController::SupportState::unknown;
  QString homeBackgroundUrl_;

  QStackedLayout* stack_ = nullptr;
  ThreeDotAnimation* loading_ = nullptr;
  Header* header_ = nullptr;
  QWidget* form_ = nullptr;
  QLineEdit* userName_ = nullptr;
  QLineEdit* password_ = nullptr;
  QPushButton* login_ = nullptr;
  MyBiometric* biometric_ = nullptr;
  QToolButton* goToServer_ = nullptr;
  Footer* footer_ = nullptr;
  NetworkImage* background_ = nullptr;
};
