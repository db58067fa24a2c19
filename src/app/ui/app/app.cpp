/*
 * Builds the main window around a page stack and keeps its home page current. The constructor
 * makes the stack, then the navigator, then the dependencies, and last the AppState, whose build()
 * calls back into rebuildHome().
 */
#include "app/ui/app/app.h"

#include <QStackedWidget>
#include <QTimer>

#include "app/ui/app/app_state.h"
#include "navigation/routes.h"
#include "notification/notification.h"
#include "platform/platform.h"
#include "reactive/container.h"
#include "reactive/navigator.h"

#if __has_include("app/binding/base_binding.h")
#include "app/binding/base_binding.h"
#define VELTRANE_HAS_BASE_BINDING 1
#endif

App::App(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("VELTRANE"));
  resize(1280, 800);
  stack_ = new QStackedWidget(this);
  setCentralWidget(stack_);
  navigator_ = std::make_shared<reactive::Navigator>(stack_);
  reactive::Container::instance().put(navigator_, true);
#ifdef VELTRANE_HAS_BASE_BINDING
  BaseBinding().dependencies();
#endif
  // Comes last because build() reaches rebuildHome(), which uses navigator_ at once.
  state_ = new AppState(*this);
  state_->build();
}

App::~App() {
  // The navigator disposes its pages while the stack still holds them.
  auto& container = reactive::Container::instance();
  // Unregisters only its own navigator; one that has since taken its place stays.
  if (navigator_ && container.findIfRegistered<reactive::Navigator>() == navigator_)
    container.remove<reactive::Navigator>(true);
  navigator_.reset();
}

void App::rebuildHome() {
  if (navigator_->depth() == 0) {
    // Phones enter through the push entry screen, which ends at the home router.
    homePage_ = platform::isPhone() ? new NotificationNav : createHomeRouterPage();
    navigator_->push(homePage_);
  } else if (homePage_ && navigator_->current() == homePage_) {
    // Phones get the router's page here too: the push entry screen is made only for an empty
    // stack.
    homePage_ = createHomeRouterPage();
    navigator_->replace(homePage_);
  }
}

void App::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Waits for the event loop, and is dropped if state_ is gone by then.
  QTimer::singleShot(0, state_, &AppState::onReady);
}
