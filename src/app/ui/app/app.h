#pragma once

#include <memory>

#include <QMainWindow>
#include <QPointer>

#include "reactive/page.h"

class AppState;
class QStackedWidget;

namespace reactive {
class Navigator;
}

// The root window "VELTRANE": the page stack, its navigator (registered in the dependency
// container for the whole run) and the home page that the home router chooses. Start-up
// must have run. AppState keeps the look and the language in step with the user's choices.
class App : public QMainWindow {
  Q_OBJECT
 public:
  explicit App(QWidget* parent = nullptr);
  ~App() override;

  reactive::Navigator& navigator() const { return *navigator_; }
  AppState& state() const { return *state_; }
  // The page the home router chose at the last build; null once it has left the stack.
  reactive::Page* homePage() const { return homePage_; }

  // Runs the home decision again for the home route: the new page takes the old one's place
  // while it is the page on show. Pages pushed over it stay as they are.
  void rebuildHome();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QStackedWidget* stack_ = nullptr;
  std::shared_ptr<reactive::Navigator> navigator_;
  QPointer<reactive::Page> homePage_;
  AppState* state_ = nullptr;
  bool shown_ = false;
};
