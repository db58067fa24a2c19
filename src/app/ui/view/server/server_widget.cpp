/*
 * Stacks header, body and footer without gaps and passes the page's new size on to them at each
 * resize.
 */
#include "app/ui/view/server/server_widget.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/ui/view/server/footer.h"
#include "app/ui/view/server/server_body.h"
#include "app/ui/view/server/server_header.h"

ServerWidget::ServerWidget(std::shared_ptr<ServerController> controller, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ServerWidget"));
  // Only a first height: resizeEvent replaces it once the page has its real size.
  header_ = new ServerView::Header(height());
  body_ = new Body(std::move(controller));
  footer_ = new Footer;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(body_);
  // The stretch takes the spare height, which keeps the footer at the bottom edge.
  layout->addStretch();
  layout->addWidget(footer_);
}

void ServerWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The desktop has no on-screen keyboard, so the footer always shows.
  const QSize screen = event->size();
  header_->setScreenHeight(screen.height());
  body_->setScreenHeight(screen.height());
  footer_->setScreenSize(screen);
}
