#pragma once

#include <functional>
#include <memory>

namespace http {

// Shared handle that cancels every call it was given. Copies share one state.
// Main thread only.
class CancelToken {
 public:
  CancelToken();

  void cancel();
  bool isCancelled() const;

  // Runs `callback` once on cancel (at once if already cancelled); returns an id for remove().
  int onCancel(std::function<void()> callback) const;
  void remove(int id) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace http
