#pragma once

#include <QPixmap>
#include <QWidget>
#include <memory>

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
  // The picture of a Base64 text; the default avatar when it holds no picture.
  static QPixmap avatarOf(const QString& base64);
  // The avatar as shown (before clipping to the circle).
  const QPixmap& avatar() const { return avatar_; }
  QWidget* avatarWidget() const { return avatarWidget_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* companyLabel() const { return company_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void setCompany(const QString& company);
  // The texts keep to the avatar's side, whatever their script.
  void alignTexts();

  std::shared_ptr<UserController> userController_;
  QPixmap avatar_;
  QWidget* avatarWidget_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* company_ = nullptr;
  QString companyText_;
};
