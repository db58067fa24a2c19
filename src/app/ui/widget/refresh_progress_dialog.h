#pragma once

#include <QDialog>
#include <QPointer>

class OnDemandUserNotificationListController;
class QLabel;
class QPushButton;

// The modal dialog of a refresh of all headers: the loading animation, "Refreshing <name>" (or
// "Cancelling..." once cancelled) and a Cancel button until it is pressed. Esc and clicks
// outside do nothing; it closes with its controller.
class RefreshProgressDialog : public QDialog {
  Q_OBJECT
 public:
  RefreshProgressDialog(OnDemandUserNotificationListController* controller, QWidget* parent = nullptr);

  QLabel* progressText() const { return text_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void redraw();

  QPointer<OnDemandUserNotificationListController> controller_;
  QLabel* text_;
  QPushButton* cancel_;
};
