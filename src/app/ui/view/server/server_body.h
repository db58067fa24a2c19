#pragma once

#include <QWidget>
#include <memory>

#include "app/ui/view/server/server_widget.h"

class QLineEdit;
class QPushButton;
class ServerController;

// The host field and the Register button, centred in a box of 60 % of the screen height.
class ServerWidget::Body : public QWidget {
 public:
  static constexpr int kFieldWidth = 800;

  explicit Body(std::shared_ptr<ServerController> controller, QWidget* parent = nullptr);

  void setScreenHeight(int screenHeight, bool keyboardOpen = false);
  QLineEdit* hostField() const { return field_; }
  QPushButton* registerButton() const { return button_; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void retranslate();

  std::shared_ptr<ServerController> controller_;
  QLineEdit* field_ = nullptr;
  QPushButton* button_ = nullptr;
  bool focused_ = false;
};
