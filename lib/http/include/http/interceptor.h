#pragma once

#include "http/request_options.h"
#include "http/response.h"
#include "http/transport_error.h"

namespace http {

// A stage of a client's chain. Stages run in the order they were added; each gets what the
// previous one left. A request stage may throw a TransportError to fail the call unsent.
class Interceptor {
 public:
  virtual ~Interceptor() = default;
  virtual void onRequest(RequestOptions& options) { (void)options; }
  virtual void onResponse(Response& response) { (void)response; }
  virtual void onError(TransportError& error) { (void)error; }
};

}  // namespace http
