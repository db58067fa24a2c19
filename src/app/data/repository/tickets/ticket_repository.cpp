/*
 * Reads ticket answers along one path: copy the service pointer, await its request through
 * handled(), then parse the body into records. The calls differ in the shape they expect: a bare
 * list, one object, or an object whose "data" holds the content, which ticketDataMember() unwraps.
 * Parsing starts after handled() has returned, so a FormatError goes to the caller without passing
 * through it.
 */
#include "app/data/repository/tickets/ticket_repository.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"
#include "app/data/provider/tickets/ticket_service.h"

namespace {

// The "data" member of an object answer.
const nlohmann::ordered_json& ticketDataMember(const nlohmann::ordered_json& body, const char* record) {
  // Comes before the lookup, so that find() below runs on an object and a wrong shape is reported
  // under the name in `record`.
  json_fields::requireObject(body, record);
  const auto it = body.find("data");
  // Only the presence of the key is checked: a null "data" passes here and is left to the reader
  // that gets it.
  if (it == body.end()) throw FormatError(QStringLiteral("%1: \"data\" is required.").arg(QLatin1String(record)));
  // Refers into `body` without a copy, so the body must outlive whatever reads the result.
  return *it;
}

}  // namespace

// Each operation holds the service itself: it lives for the process, and the call never
// outlives it. Nothing of the repository is touched after a wait but through handled().
TicketRepository::TicketRepository(std::shared_ptr<TicketService> ticketService)
    : ticketService(std::move(ticketService)) {}

QCoro::Task<TicketMasterModel> TicketRepository::getTicketMaster() {
  const auto service = ticketService;
  const http::Response response = co_await handled(service->getTicketMasterProvider());
  co_return TicketMasterModel::fromJson(response.data);
}

QCoro::Task<QList<std::shared_ptr<TicketMasterItem>>> TicketRepository::getTicketDatapoint(qint64 typeId) {
  const auto service = ticketService;
  const http::Response response = co_await handled(service->getTicketDatapointProvider(typeId));
  // The records are of the same type as the master items, though the label passed along names the
  // datapoint list.
  co_return json_fields::readList<TicketMasterItem>(response.data, "TicketDatapointListModel");
}

QCoro::Task<QList<std::shared_ptr<TicketListModel>>> TicketRepository::getTicketList() {
  const auto service = ticketService;
  const http::Response response = co_await handled(service->getTicketListProvider());
  // A bare array is taken as it is: [a, b] and {"data": [a, b]} both yield two tickets. A body
  // that is neither an array nor an object with "data" throws in ticketDataMember().
  const nlohmann::ordered_json& list =
      response.data->is_array() ? *response.data : ticketDataMember(response.data, "TicketListModel");
  // `list` may point into `response`, which stays in the coroutine until the records are built.
  co_return json_fields::readList<TicketListModel>(list, "TicketListModel");
}

QCoro::Task<std::shared_ptr<TicketListModel>> TicketRepository::getTicket(qint64 recordId) {
  const auto service = ticketService;
  const http::Response response = co_await handled(service->getTicketProvider(recordId));
  // Stricter than the list call: a ticket sent without the "data" wrapper throws FormatError.
  co_return std::make_shared<TicketListModel>(
      TicketListModel::fromJson(ticketDataMember(response.data, "TicketListModel")));
}

QCoro::Task<QList<std::shared_ptr<TicketGalleryModel>>> TicketRepository::getTicketGallery(qint64 ticketId) {
  const auto service = ticketService;
  const http::Response response = co_await handled(service->getTicketGalleryProvider(ticketId));
  // The body itself goes to the list reader; no "data" wrapper is looked for, here or in the
  // history call.
  co_return json_fields::readList<TicketGalleryModel>(response.data, "TicketGalleryModel");
}

QCoro::Task<QList<std::shared_ptr<TicketHistoryModel>>> TicketRepository::getTicketHistoryList(qint64 ticketId) {
  const auto service = ticketService;
  const http::Response response = co_await handled(service->getTicketHistoryListProvider(ticketId));
  co_return json_fields::readList<TicketHistoryModel>(response.data, "TicketHistoryModel");
}

QCoro::Task<TicketGalleryFullImageModel> TicketRepository::getTicketFullImage(QString assetGalleryId) {
  const auto service = ticketService;
  const http::Response response = co_await handled(service->getTicketImageFullProvider(assetGalleryId));
  co_return TicketGalleryFullImageModel::fromJson(response.data);
}

// Takes no arguments and passes none on: the service gets neither a ticket nor a status from here.
QCoro::Task<TicketStatusResponseModel> TicketRepository::postTicketStatusUpdate() {
  const auto service = ticketService;
  const http::Response response = co_await handled(service->postTicketStatusUpdateProvider());
  // TicketReplyModel also reads the image, cancel and close answers, so a change to its parsing
  // reaches all four calls.
  co_return TicketReplyModel::fromJson(response.data);
}

QCoro::Task<TicketNewResponseModel> TicketRepository::postTicketAdd() {
  const auto service = ticketService;
  const http::Response response = co_await handled(service->postTicketAddProvider());
  // The one post here whose answer has a reader of its own.
  co_return TicketNewResponseModel::fromJson(response.data);
}

QCoro::Task<TicketAddImagesResponseModel> TicketRepository::postTicketImageAdd() {
  const auto service = ticketService;
  const http::Response response = co_await handled(service->postTicketImageAddProvider());
  co_return TicketReplyModel::fromJson(response.data);
}

QCoro::Task<TicketCancelResponseModel> TicketRepository::postTicketCancel() {
  const auto service = ticketService;
  const http::Response response = co_await handled(service->postTicketCancelProvider());
  co_return TicketReplyModel::fromJson(response.data);
}

QCoro::Task<TicketCloseResponseModel> TicketRepository::postTicketClose() {
  const auto service = ticketService;
  const http::Response response = co_await handled(service->postTicketCloseProvider());
  co_return TicketReplyModel::fromJson(response.data);
}
