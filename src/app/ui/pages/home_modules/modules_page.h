#pragma once

#include "reactive/page.h"

class ModulesView;

// The user's home modules as picture tiles; a usable tile opens its module. No drawer.
class ModulesPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "ModulesPage";

  explicit ModulesPage(QWidget* parent = nullptr);

  ModulesView* view() const { return view_; }

 private:
  ModulesView* view_ = nullptr;
};
