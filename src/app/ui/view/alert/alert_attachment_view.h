#pragma once

#include <QtGlobal>

#include "reactive/page.h"

class AlertAttachmentController;
class QLabel;
class QStackedWidget;
class QToolButton;

// One attachment of an alert: its name over the picture (zoomable and pannable) or the PDF,
// with "Back" and "Share this item" at the bottom while nothing loads.
class AlertAttachmentView : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "AlertAttachmentView";

  explicit AlertAttachmentView(qint64 attachmentId, QWidget* parent = nullptr);

  QStackedWidget* body() const { return body_; }
  QLabel* message() const { return message_; }
  QToolButton* backButton() const { return back_; }
  QToolButton* shareButton() const { return share_; }

 private:
  void refresh();

  std::shared_ptr<AlertAttachmentController> controller_;
  QStackedWidget* body_;
  QLabel* message_;
  QWidget* content_ = nullptr;
  QToolButton* back_;
  QToolButton* share_;
};
