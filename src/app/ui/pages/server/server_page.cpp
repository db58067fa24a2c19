/*
 * Obtains the server controller and fills the page with a view built on it.
 */
#include "app/ui/pages/server/server_page.h"

#include <QVBoxLayout>

#include "app/controller/server/server_controller.h"
#include "app/ui/view/server/server_view.h"

ServerPage::ServerPage(QWidget* parent) : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  view_ = new ServerView(useController<ServerController>());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The view gets no parent above; this makes the page its owner.
  layout->addWidget(view_);
}
