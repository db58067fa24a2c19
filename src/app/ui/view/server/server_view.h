#pragma once

#include <QWidget>
#include <memory>

class QStackedLayout;
class ServerController;
class ServerWidget;
class ThreeDotAnimation;

// The server page's scaffold: the loading dots while a ping runs, else the ServerWidget.
class ServerView : public QWidget {
  Q_OBJECT
 public:
  // The welcome header of the server page (server_header.h).
  class Header;

  explicit ServerView(std::shared_ptr<ServerController> controller, QWidget* parent = nullptr);

  ServerWidget* serverWidget() const { return widget_; }
  ThreeDotAnimation* loadingDots() const { return loading_; }
  bool showsLoading() const;

 private:
  QStackedLayout* stack_ = nullptr;
  ServerWidget* widget_ = nullptr;
  ThreeDotAnimation* loading_ = nullptr;
};
