#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "reactive/page.h"

class AppBar;
class MyPreferences;
class NetworkImage;
class QBoxLayout;
class QLabel;
class UserController;

// What a signed-in user without any privileged module sees: the welcome, the notices and the
// account's times, over the organisation's home background.
class WelcomePage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "WelcomePage";
  // From this width on, each label stands beside its value.
  static constexpr int kSideBySideWidth = 400;

  WelcomePage(std::shared_ptr<UserController> userController, std::shared_ptr<MyPreferences> myPreferences,
              QWidget* parent = nullptr);

  AppBar* appBar() const { return appBar_; }
  NetworkImage* background() const { return background_; }
  // Whether the label/value pairs stand side by side.
  bool pairsSideBySide() const;

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* label(const char* name, int pixelSize, bool bold, bool primary);
  QBoxLayout* pair(QLabel* first, QLabel* second);
  void layoutPairs();
  void retranslate();

  struct Pair {
    QBoxLayout* row;
    QLabel* first;
    QLabel* second;
  };

  std::shared_ptr<UserController> userController_;
  std::shared_ptr<MyPreferences> myPreferences_;
  AppBar* appBar_ = nullptr;
  NetworkImage* background_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* firstNotice_ = nullptr;
  QLabel* secondNotice_ = nullptr;
  QLabel* createLabel_ = nullptr;
  QLabel* updateLabel_ = nullptr;
  QLabel* pendingNotice_ = nullptr;
  QList<Pair> pairs_;
};
