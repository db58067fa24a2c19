#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include "app/core/repository/base_repository.h"
#include "app/data/model/tickets/ticket_gallery_full_image_model.h"
#include "app/data/model/tickets/ticket_gallery_model.h"
#include "app/data/model/tickets/ticket_history_model.h"
#include "app/data/model/tickets/ticket_list_model.h"
#include "app/data/model/tickets/ticket_master_model.h"
#include "app/data/model/tickets/ticket_new_response_model.h"
#include "app/data/model/tickets/ticket_reply_model.h"

class TicketService;

// The ticket answers read into records. A transport error becomes the user's message (a 401
// ends the session first); an unreadable answer throws FormatError and returns nothing of it.
class TicketRepository : public BaseRepository {
  Q_OBJECT
 public:
  explicit TicketRepository(std::shared_ptr<TicketService> ticketService);

  QCoro::Task<TicketMasterModel> getTicketMaster();
  QCoro::Task<QList<std::shared_ptr<TicketMasterItem>>> getTicketDatapoint(qint64 typeId);
  // An array of tickets, or an object whose "data" is that array.
  QCoro::Task<QList<std::shared_ptr<TicketListModel>>> getTicketList();
  // An object whose "data" is the ticket.
  QCoro::Task<std::shared_ptr<TicketListModel>> getTicket(qint64 recordId);
  QCoro::Task<QList<std::shared_ptr<TicketGalleryModel>>> getTicketGallery(qint64 ticketId);
  QCoro::Task<QList<std::shared_ptr<TicketHistoryModel>>> getTicketHistoryList(qint64 ticketId);
  QCoro::Task<TicketGalleryFullImageModel> getTicketFullImage(QString assetGalleryId);
  QCoro::Task<TicketStatusResponseModel> postTicketStatusUpdate();
  QCoro::Task<TicketNewResponseModel> postTicketAdd();
  QCoro::Task<TicketAddImagesResponseModel> postTicketImageAdd();
  QCoro::Task<TicketCancelResponseModel> postTicketCancel();
  QCoro::Task<TicketCloseResponseModel> postTicketClose();

  std::shared_ptr<TicketService> ticketService;
};
