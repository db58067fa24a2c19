/*
 * Switches the page between two stacked children, driven by the controller's loading flag.
 */
#include "app/ui/view/server/server_view.h"

#include <QStackedLayout>

#include "app/controller/server/server_controller.h"
#include "app/ui/view/server/server_widget.h"
#include "app/ui/widget/three_dot_animation.h"

ServerView::ServerView(std::shared_ptr<ServerController> controller, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ServerView"));
  stack_ = new QStackedLayout(this);
  widget_ = new ServerWidget(controller);
  loading_ = new ThreeDotAnimation;
  stack_->addWidget(widget_);
  stack_->addWidget(loading_);
  const auto show = [this](bool loading) {
    // The cast gives both branches of the conditional one type, QWidget*.
    stack_->setCurrentWidget(loading ? static_cast<QWidget*>(loading_) : widget_);
  };
  // Picks the right child from the start; the subscription covers later changes of the flag.
  show(controller->isLoading());
  controller->isLoading.subscribe(this, show);
}

bool ServerView::showsLoading() const { return stack_->currentWidget() == loading_; }
