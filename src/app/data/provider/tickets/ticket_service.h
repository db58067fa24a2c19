#pragma once

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include <http/response.h>

#include "app/core/provider/base_provider.h"

class ApiClient;

// The ticket endpoints, one HTTP call each, with the bearer header. The pages' route arguments
// come in as parameters; each POST sends the request record registered in the container.
class TicketService : public BaseService {
 public:
  TicketService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  QCoro::Task<http::Response> getTicketMasterProvider();
  QCoro::Task<http::Response> getTicketDatapointProvider(qint64 typeId);
  QCoro::Task<http::Response> getTicketListProvider();
  QCoro::Task<http::Response> getTicketProvider(qint64 recordId);
  QCoro::Task<http::Response> getTicketGalleryProvider(qint64 ticketId);
  QCoro::Task<http::Response> getTicketHistoryListProvider(qint64 ticketId);
  QCoro::Task<http::Response> getTicketImageFullProvider(const QString& assetGalleryId);
  QCoro::Task<http::Response> postTicketStatusUpdateProvider();
  QCoro::Task<http::Response> postTicketAddProvider();
  QCoro::Task<http::Response> postTicketImageAddProvider();
  QCoro::Task<http::Response> postTicketCancelProvider();
  QCoro::Task<http::Response> postTicketCloseProvider();

  std::shared_ptr<ApiClient> apiClient;

 private:
  QCoro::Task<http::Response> get(const char* path, const char* key, const QString& value);
  template <class Model>
  QCoro::Task<http::Response> post(const char* path);
};
