/*
 * Keeps a one-way flag and its callbacks behind a shared pointer, so const methods can still
 * register and remove them.
 */
#include "http/cancel_token.h"

#include <map>

namespace http {

struct CancelToken::State {
  bool cancelled = false;
  // Starts at 1, so the 0 from onCancel matches no entry in remove.
  int nextId = 1;
  std::map<int, std::function<void()>> callbacks;
};

CancelToken::CancelToken() : state_(std::make_shared<State>()) {}

void CancelToken::cancel() {
  if (state_->cancelled) return;
  // Set before the callbacks run: a nested cancel returns at once, a late onCancel calls directly.
  state_->cancelled = true;
  // A callback may remove others (its call finishing), so take them out first.
  auto callbacks = std::move(state_->callbacks);
  state_->callbacks.clear();
  for (auto& [id, callback] : callbacks) callback();
}

bool CancelToken::isCancelled() const { return state_->cancelled; }

int CancelToken::onCancel(std::function<void()> callback) const {
  if (state_->cancelled) {
    callback();
    return 0;
  }
  const int id = state_->nextId++;
  state_->callbacks.emplace(id, std::move(callback));
  return id;
}

void CancelToken::remove(int id) const { state_->callbacks.erase(id); }

}  // namespace http
