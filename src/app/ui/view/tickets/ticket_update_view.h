#pragma once

#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class TicketFormView;
class TicketUpdateController;

namespace reactive {
class Page;
}

// The update form, in English in every language: subject, description, priority and purpose to
// change; the datapoint type and datapoint shown, disabled.
class TicketUpdateView : public QWidget {
  Q_OBJECT
 public:
  TicketUpdateView(reactive::Page* page, std::shared_ptr<TicketUpdateController> controller, QWidget* parent = nullptr);

  TicketFormView* form() const { return form_; }
  QLineEdit* subjectField() const { return subject_; }
  QLineEdit* descriptionField() const { return description_; }
  QComboBox* priorityField() const { return priority_; }
  QComboBox* purposeField() const { return purpose_; }
  QComboBox* datapointTypeField() const { return datapointType_; }
  QComboBox* datapointField() const { return datapoint_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::shared_ptr<TicketUpdateController> controller_;
  TicketFormView* form_;
  QLineEdit* subject_;
  QLineEdit* description_;
  QComboBox* priority_;
  QComboBox* purpose_;
  QComboBox* datapointType_;
  QComboBox* datapoint_;
  bool shown_ = false;
};
