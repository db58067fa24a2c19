#pragma once

#include <QWidget>

class AppBar;
class SettingWidget;

namespace reactive {
class Page;
}

// The settings page's frame: the app bar "Settings" (the same in every language) over
// SettingWidget.
class SettingView : public QWidget {
  Q_OBJECT

 public:
  explicit SettingView(reactive::Page* page, QWidget* parent = nullptr);

  AppBar* appBar() const { return appBar_; }
  SettingWidget* settingWidget() const { return widget_; }

 private:
  AppBar* appBar_ = nullptr;
  SettingWidget* widget_ = nullptr;
};
