#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class MyLocale;
class MyPreferences;
class MyTheme;
class NotificationRepository;
class QScrollArea;
class SheetOverlay;
class UserController;

namespace boxstore {
class Box;
}
namespace platform {
class BiometricAuthenticator;
class UrlLauncher;
}  // namespace platform
namespace reactive {
class Page;
}

// The settings page's body: a scrolling column of groups (theme, biometric login and
// notifications on phones, language, modules, about, user). Every choice is stored the
// moment it is made; the column is built again after each one.
class SettingWidget : public QWidget {
  Q_OBJECT

 public:
  enum class SupportState { unknown, supported, unsupported };

  static constexpr const char* kProductName = "Veltrane 2.4.16";
  static constexpr int kGroupGap = 10;
  // The colour sheet's rows, top to bottom, and each row's hues.
  static const QStringList& sheetColorNames();
  static const QList<int>& sheetHues();
  // The maker's web page.
  static QString aboutAddress();

  explicit SettingWidget(QWidget* parent = nullptr);
  ~SettingWidget() override;

  // Asks the biometric authenticator whether the device can check its owner, then builds again.
  QCoro::Task<> checkDeviceStatus();
  // Shows the version dialog over the window.
  SheetOverlay* quillVersion();
  // Shows the colour sheet over the window.
  SheetOverlay* openColorSheet();
  // Opens the about address in the launcher's handler when it is a web address the launcher
  // can open; false otherwise (logged as "Could not launch " and the address).
  static bool openAboutAddress(platform::UrlLauncher& launcher);

  QString colorName() const { return colorName_; }
  int colorHue() const { return colorHue_; }
  QString languageName() const { return languageName_; }
  SupportState supportState() const { return support_; }
  // The column on show; replaced at every build.
  QWidget* content() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void build();
  QWidget* themeGroup();
  QWidget* biometricTile();
  QWidget* notificationGroup();
  QWidget* languageTile();
  QWidget* modulesTile();
  QWidget* aboutGroup();
  QWidget* userGroup();

  void chooseColor(const QString& name, int hue);
  void chooseLanguage(const QString& name);
  void setNotificationsEnabled(bool on);
  void setVibrate(bool on);
  void setMuted(bool on);
  void postNotificationSettings();
  void visitUs();

  std::shared_ptr<UserController> user_;
  std::shared_ptr<NotificationRepository> notificationRepository_;
  std::shared_ptr<MyPreferences> preferences_;
  std::shared_ptr<MyTheme> theme_;
  std::shared_ptr<MyLocale> locale_;
  std::shared_ptr<platform::BiometricAuthenticator> biometric_;
  std::shared_ptr<boxstore::Box> settingsBox_;

  QString colorName_;
  int colorHue_ = 0;
  QString languageName_;
  SupportState support_ = SupportState::unknown;
  bool notificationsExpanded_ = false;
  QScrollArea* scroll_ = nullptr;
  QPointer<SheetOverlay> colorSheet_;
};
