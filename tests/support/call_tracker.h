#pragma once

#include <http/interceptor.h>

// Counts the calls of a client that have started and those that have ended (answered or
// failed), so a test can wait until the work it set off is over instead of waiting a while.
// The code awaiting an answer runs on in the same event up to its next wait, so once idle()
// holds the app has applied (or dropped) every answer it had asked for. Main thread only.
class CallTracker : public http::Interceptor {
 public:
  void onRequest(http::RequestOptions& options) override {
    (void)options;
    ++started_;
  }
  void onResponse(http::Response& response) override {
    (void)response;
    ++ended_;
  }
  void onError(http::TransportError& error) override {
    (void)error;
    ++ended_;
  }

  int started() const { return started_; }
  int ended() const { return ended_; }
  // No call is in flight.
  bool idle() const { return ended_ >= started_; }
  int inFlight() const { return started_ - ended_; }

 private:
  int started_ = 0;
  int ended_ = 0;
};
