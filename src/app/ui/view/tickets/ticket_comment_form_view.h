#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QLineEdit;
class TicketCommentFormController;
class TicketFormView;

namespace reactive {
class Page;
}

// A form that ends a ticket with a comment: the one field, Cancel and Submit, no scrolling.
class TicketCommentFormView : public QWidget {
  Q_OBJECT
 public:
  TicketFormView* form() const { return form_; }
  QLineEdit* commentField() const { return comment_; }

 protected:
  TicketCommentFormView(reactive::Page* page, std::shared_ptr<TicketCommentFormController> controller, QWidget* parent);

  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The form's title in the current language.
  virtual QString title() const = 0;
  // Called by the subclass's constructor, once title() can be called.
  void retranslate();

 private:
  std::shared_ptr<TicketCommentFormController> controller_;
  TicketFormView* form_;
  QLineEdit* comment_;
  bool shown_ = false;
};
