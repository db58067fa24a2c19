#pragma once

#include "reactive/page.h"

class SettingView;

// The settings page, pushed over the current page; the back action returns.
class SettingPage : public reactive::Page {
  Q_OBJECT

 public:
  static constexpr const char* kRouteName = "SettingPage";

  explicit SettingPage(QWidget* parent = nullptr);

  SettingView* view() const { return view_; }

 private:
  SettingView* view_ = nullptr;
};
