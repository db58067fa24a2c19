#pragma once

#include <QWidget>
#include <memory>

#include "app/ui/view/server/server_view.h"

class Footer;
class ServerController;

// The server page's content: the welcome header, the host form (Body) and the maker's footer,
// sized from the screen the page fills.
class ServerWidget : public QWidget {
  Q_OBJECT
 public:
  // The host field and the Register button (server_body.h).
  class Body;

  explicit ServerWidget(std::shared_ptr<ServerController> controller, QWidget* parent = nullptr);

  ServerView::Header* header() const { return header_; }
  Body* body() const { return body_; }
  Footer* footer() const { return footer_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ServerView::Header* header_ = nullptr;
  Body* body_ = nullptr;
  Footer* footer_ = nullptr;
};
