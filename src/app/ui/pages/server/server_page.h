#pragma once

#include "reactive/page.h"

class ServerView;

// The first screen of a fresh installation: the user names the organisation's server.
class ServerPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "ServerPage";

  explicit ServerPage(QWidget* parent = nullptr);

  ServerView* view() const { return view_; }

 private:
  ServerView* view_ = nullptr;
};
