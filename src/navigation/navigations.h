#pragma once

#include <memory>

class HomeModulesListModelBox;
class MyPreferences;
class ReservationViewTabContainerModelBox;
class ReservationViewTabGroupModelBox;

namespace reactive {
class Page;
}

// The home router: decides from the stored preferences and the user's selection in the
// boxes alone which page the user sees first. It keeps no state; every build decides anew.
class Navigation {
 public:
  // Looks the boxes and the preferences up in the dependency container.
  Navigation();

  // A new page for the navigator.
  reactive::Page* build() const;

 private:
  // The page of the selected module, section and page (the module is selected).
  reactive::Page* selectedPage() const;

  std::shared_ptr<HomeModulesListModelBox> homeModulesBox_;
  std::shared_ptr<ReservationViewTabContainerModelBox> containerBox_;
  std::shared_ptr<ReservationViewTabGroupModelBox> groupBox_;
  std::shared_ptr<MyPreferences> myPreferences_;
};
