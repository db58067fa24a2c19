/*
 * Declares the new-ticket view, whose accessors hand out plain pointers to the form, its fields
 * and the picture, while the controller is held by shared ownership.
 */
#pragma once

#include <QWidget>
#include <memory>

class ImageDisplay;
class QPlainTextEdit;
class QLineEdit;
class QComboBox;
class TicketAddNewController;
class TicketFormView;

namespace reactive {
class Page;
}

// The new-ticket form: subject, description, priority, purpose, datapoint type and datapoint,
// and the alert's chart picture when it came with one.
class TicketAddNewView : public QWidget {
  Q_OBJECT
 public:
  TicketAddNewView(reactive::Page* page, std::shared_ptr<TicketAddNewController> controller, QWidget* parent = nullptr);

  TicketFormView* form() const { return form_; }
  QLineEdit* subjectField() const { return subject_; }
  QPlainTextEdit* descriptionField() const { return description_; }
  QComboBox* priorityField() const { return priority_; }
  QComboBox* purposeField() const { return purpose_; }
  QComboBox* datapointTypeField() const { return datapointType_; }
  QComboBox* datapointField() const { return datapoint_; }
  // Null without a picture.
  ImageDisplay* imageDisplay() const { return image_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  // Has to come before form_, which is built from it in the initialiser list.
  std::shared_ptr<TicketAddNewController> controller_;
  TicketFormView* form_;
  // Like the drop-downs below, this is created by form_ and assigned in the constructor's body;
  // description_ is created by the view itself.
  QLineEdit* subject_;
  QPlainTextEdit* description_;
  QComboBox* priority_;
  QComboBox* purpose_;
  QComboBox* datapointType_;
  QComboBox* datapoint_;
  ImageDisplay* image_ = nullptr;
  // Turns true on the first showEvent() and stays so.
  bool shown_ = false;
};
