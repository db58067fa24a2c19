#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "reactive/page.h"

class QLabel;
class QStackedWidget;
class QToolButton;
class TicketGalleryFullImageController;

namespace ui {
class PhotoView;
}

// One gallery image over the whole window, zoomable and pannable, with a "Back" button at the
// bottom centre. A page of its own, its route argument kept as the property "asset_gallery_id".
class TicketGalleryFullImageView : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "TicketGalleryFullImageView";

  explicit TicketGalleryFullImageView(const QString& assetGalleryId, QWidget* parent = nullptr);

  QString assetGalleryId() const;
  ui::PhotoView* photoView() const { return photo_; }
  QLabel* message() const { return message_; }
  QStackedWidget* body() const { return body_; }
  QToolButton* backButton() const { return back_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  QCoro::Task<> decode(QString image);

  std::shared_ptr<TicketGalleryFullImageController> controller_;
  QStackedWidget* body_;
  QLabel* message_;
  ui::PhotoView* photo_;
  QToolButton* back_;
  // The text of the image shown, so a state change does not decode it again.
  QString shownImage_;
  // Whether shownImage_ has been decoded (on a worker thread) into the photo.
  bool decoded_ = false;
};
