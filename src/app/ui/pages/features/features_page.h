#pragma once

#include "reactive/page.h"

class AppBar;
class FeaturesView;

// A help page about features of the app, pushed from the side drawer.
class FeaturesPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "FeaturesPage";

  explicit FeaturesPage(QWidget* parent = nullptr);

  AppBar* appBar() const { return appBar_; }
  FeaturesView* view() const { return view_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  AppBar* appBar_ = nullptr;
  FeaturesView* view_ = nullptr;
};
