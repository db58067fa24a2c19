#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/controller/tickets/ticket_page_state.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/tickets/ticket_gallery_full_image_model.h"

class TicketRepository;

// One gallery image at full size, loaded once per opening.
class TicketGalleryFullImageController : public BaseController {
  Q_OBJECT
 public:
  static constexpr const char* kStatusFailed = "Status Failed";

  explicit TicketGalleryFullImageController(std::shared_ptr<TicketRepository> ticketRepository);

  // The start-up: loads the image of gallery entry `assetGalleryId`.
  void open(const QString& assetGalleryId);

  reactive::Value<TicketPageState> state;
  std::optional<TicketGalleryFullImageModel> fullImage;
  std::shared_ptr<TicketRepository> ticketRepository;

 private:
  QCoro::Task<> loadImage(QString assetGalleryId);
};
