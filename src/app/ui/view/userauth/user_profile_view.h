#pragma once

#include <QPixmap>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class QLabel;
class UserController;

// The head of the side drawer: the user's avatar (a tap opens the password change) beside the
// name, title and company, following the controller's values.
class UserProfile : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kAvatarRadius = 25;
  static constexpr const char* kDefaultAvatar = ":/images/account.png";

  UserProfile(int screenHeight, std::shared_ptr<UserController> userController, QWidget* parent = nullptr);

  void setScreenHeight(int screenHeight);
  // The avatar as shown (before clipping to the circle): the user's picture decoded on a worker
  // at the circle's size, or the default avatar when the text holds no picture. Null until the
  // first picture is decoded; a later one replaces it when it is ready.
  const QPixmap& avatar() const { return avatar_; }
  bool isAvatarLoading() const { return avatarLoading_; }
  QWidget* avatarWidget() const { return avatarWidget_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* companyLabel() const { return company_; }

 signals:
  void avatarShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void setCompany(const QString& company);
  // The texts keep to the avatar's side, whatever their script.
  void alignTexts();
  void showAvatar(const QString& base64);
  QCoro::Task<> decodeAvatar(QString base64, int load);

  std::shared_ptr<UserController> userController_;
  QPixmap avatar_;
  // Counts the pictures asked for, so a slower earlier decode never replaces a later one.
  int avatarLoads_ = 0;
  bool avatarLoading_ = false;
  QWidget* avatarWidget_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* company_ = nullptr;
  QString companyText_;
};
