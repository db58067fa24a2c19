#pragma once

namespace reactive {
class Page;
class Navigator;
}  // namespace reactive

// Pages that several layers open by name. Each returns a new page for the navigator.
reactive::Page* createLoginPage(bool biometricOnTap);
reactive::Page* createHomeRouterPage();

// The main window's navigator, or null when no window exists (tests of lower layers).
reactive::Navigator* appNavigator();
