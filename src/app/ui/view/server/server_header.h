#pragma once

#include <QWidget>

#include "app/ui/view/server/server_view.h"

class QLabel;

// The server page's welcome: title and, 8 below it, the subtitle, centred in a block of 30 %
// of the screen height (20 % while an on-screen keyboard is up).
class ServerView::Header : public QWidget {
 public:
  explicit Header(int screenHeight, QWidget* parent = nullptr);

  void setScreenHeight(int screenHeight, bool keyboardOpen = false);
  QString title() const;
  QString subtitle() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
};
