/*
 * Sends the ticket requests through two private helpers. Reads go through get(), with at most one
 * query parameter. Changes go through post(), which takes its body from a model in the container,
 * so a screen must fill in the matching model before it calls the post method.
 */
#include "app/data/provider/tickets/ticket_service.h"

#include <nlohmann/json.hpp>

#include "app/core/network/api_client.h"
#include "app/data/model/tickets/ticket_add_images_model.h"
#include "app/data/model/tickets/ticket_cancel_model.h"
#include "app/data/model/tickets/ticket_close_model.h"
#include "app/data/model/tickets/ticket_new_model.h"
#include "app/data/model/tickets/ticket_status_model.h"
#include "reactive/container.h"

TicketService::TicketService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

// Everything is read before the call starts: a later change of the base URL, token or record
// leaves a call in flight alone.
QCoro::Task<http::Response> TicketService::get(const char* path, const char* key, const QString& value) {
  apiClient->updateBaseUrl();
  http::QueryParameters query;
  // A null key means no query at all, and the value is then ignored. getTicketProvider(42) gives
  // record_id=42.
  if (key) query.append({QLatin1String(key), value});
  return apiClient->get(QLatin1String(path), getOptions(), query);
}

// Defined in this .cpp, so it can be instantiated just here; a new ticket action needs its model's
// header above and a method below.
template <class Model>
QCoro::Task<http::Response> TicketService::post(const char* path) {
  apiClient->updateBaseUrl();
  // The type alone selects the record, so two forms that use the same model type would share one
  // body.
  const auto model = reactive::Container::instance().find<Model>();
  return apiClient->post(QLatin1String(path), model->toJson(), getOptions());
}

QCoro::Task<http::Response> TicketService::getTicketMasterProvider() {
  return get("/get-ticket-actions", nullptr, QString());
}

QCoro::Task<http::Response> TicketService::getTicketDatapointProvider(qint64 typeId) {
  return get("/datapoint-list", "t_datapoint_type", QString::number(typeId));
}

// Asks for up to 1000 tickets in one page; no later page is requested here.
QCoro::Task<http::Response> TicketService::getTicketListProvider() {
  return get("/ticket/list", "per_page", QStringLiteral("1000"));
}

// Uses the list path with a record filter, so expect the response in the list's shape.
QCoro::Task<http::Response> TicketService::getTicketProvider(qint64 recordId) {
  return get("/ticket/list", "record_id", QString::number(recordId));
}

QCoro::Task<http::Response> TicketService::getTicketGalleryProvider(qint64 ticketId) {
  return get("/ticket-gallery", "id", QString::number(ticketId));
}

QCoro::Task<http::Response> TicketService::getTicketHistoryListProvider(qint64 ticketId) {
  return get("/ticket-history", "ticket_id", QString::number(ticketId));
}

QCoro::Task<http::Response> TicketService::getTicketImageFullProvider(const QString& assetGalleryId) {
  return get("/load-full-ticket-image", "asset_gallery_id", assetGalleryId);
}

QCoro::Task<http::Response> TicketService::postTicketStatusUpdateProvider() {
  return post<TicketStatusModel>("/update-ticket-status");
}

// Adding and editing share this path; the method sends whatever TicketNewModel holds.
QCoro::Task<http::Response> TicketService::postTicketAddProvider() { return post<TicketNewModel>("/add-edit-ticket"); }

QCoro::Task<http::Response> TicketService::postTicketImageAddProvider() {
  return post<TicketAddImagesModel>("/add-edit-asset-gallery");
}

QCoro::Task<http::Response> TicketService::postTicketCancelProvider() {
  return post<TicketCancelModel>("/cancel-ticket");
}

QCoro::Task<http::Response> TicketService::postTicketCloseProvider() { return post<TicketCloseModel>("/close-ticket"); }
