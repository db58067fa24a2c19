/*
 * Declares the status-change view, which shares ownership of its controller and keeps plain
 * pointers to the form and the fields added to it.
 */
#pragma once

#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class TicketActionController;
class TicketFormView;

namespace reactive {
class Page;
}

// The status-change form: new status, action, comment, time spent (digits only) and its unit.
class TicketActionView : public QWidget {
  Q_OBJECT
 public:
  TicketActionView(reactive::Page* page, std::shared_ptr<TicketActionController> controller, QWidget* parent = nullptr);

  TicketFormView* form() const { return form_; }
  QComboBox* statusField() const { return status_; }
  QComboBox* actionField() const { return action_; }
  QLineEdit* commentField() const { return comment_; }
  QLineEdit* timeField() const { return time_; }
  QComboBox* timeTypeField() const { return timeType_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void showDropDowns();

  // Must stay declared before form_: members are initialised in this order, and the form is built
  // from controller_.
  std::shared_ptr<TicketActionController> controller_;
  TicketFormView* form_;
  QComboBox* status_;
  QComboBox* action_;
  QLineEdit* comment_;
  QLineEdit* time_;
  QComboBox* timeType_;
  // Set by the first showEvent(), so the initial focus is placed once.
  bool shown_ = false;
};
