/*
 * Wraps every registered handler so that a request is logged on arrival, then meets a scripted
 * fault if one is set for it, and reaches the handler only when that fault has not already
 * answered. Tokens, faults, holds and the request log share one mutex and one condition variable,
 * which lets stopping or releasing a hold wake the server threads waiting in applyFault(). The
 * free functions below build the answers that handlers send.
 */
#include "route_context.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "standin/standin_server.h"

namespace standin {

RouteContext::RouteContext(httplib::Server& server) : server_(server) {}

void RouteContext::get(const std::string& path, Handler handler) {
  server_.Get(std::string(kApiBase) + path, wrap(std::move(handler)));
}

void RouteContext::post(const std::string& path, Handler handler) {
  server_.Post(std::string(kApiBase) + path, wrap(std::move(handler)));
}

void RouteContext::getFromRoot(const std::string& path, Handler handler) {
  server_.Get(path, wrap(std::move(handler)));
}

Handler RouteContext::wrap(Handler handler) {
  // The stored handler captures this context by pointer, so the context must outlive the server's
  // use of its routes. A fault that only delays or holds makes applyFault() return false, and the
  // real handler then answers late. answered() marks the moment the handler is done; a body sent
  // through a content provider is still written after that.
  return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
    const unsigned long long arrival = log(request);
    if (const auto fault = takeFault(request); !fault || !applyFault(*fault, response)) handler(request, response);
    answered(arrival);
  };
}

std::string RouteContext::host() const {
  std::lock_guard lock(mutex_);
  return host_;
}

void RouteContext::setHost(std::string host) {
  std::lock_guard lock(mutex_);
  host_ = std::move(host);
}

std::string RouteContext::issueToken(int userId) {
  std::lock_guard lock(mutex_);
  // The running number keeps tokens of one user distinct: the first sign-in of user 101 gives
  // "standin-token-1-101", the next "standin-token-2-101".
  std::string token = "standin-token-" + std::to_string(++issued_) + "-" + std::to_string(userId);
  tokens_[token] = userId;
  saveTokens();
  return token;
}

void RouteContext::revokeToken(const std::string& token) {
  std::lock_guard lock(mutex_);
  if (tokens_.erase(token) > 0) saveTokens();
}

void RouteContext::keepTokensIn(std::string path) {
  std::lock_guard lock(mutex_);
  // The path is set before reading, so a file that does not exist yet is simply created by the
  // next issue or revoke.
  tokenFile_ = std::move(path);
  std::ifstream in(tokenFile_, std::ios::binary);
  const Json stored = in ? Json::parse(in, nullptr, false) : Json();
  // A damaged file loses the sessions, not the server: users sign in again.
  if (!stored.is_object()) return;
  // Later tokens count on from the last one issued, so a revoked token never comes back.
  if (const auto issued = stored.find("issued"); issued != stored.end() && issued->is_number_integer())
    issued_ = std::max(issued_, issued->get<int>());
  const auto tokens = stored.find("tokens");
  if (tokens == stored.end() || !tokens->is_object()) return;
  for (const auto& [token, user] : tokens->items()) {
    if (!user.is_number_integer()) continue;
    tokens_[token] = user.get<int>();
    int number = 0;
    // Takes the running number from the token itself, so the counter holds even when "issued" is
    // absent or too low: "standin-token-12-101" raises it to at least 12, and the next token gets
    // 13.
    if (std::sscanf(token.c_str(), "standin-token-%d-", &number) == 1) issued_ = std::max(issued_, number);
  }
}

void RouteContext::saveTokens() const {
  // An empty path means tokens live in memory only. The callers already hold mutex_, which is not
  // recursive, so this must not lock it again.
  if (tokenFile_.empty()) return;
  Json tokens = Json::object();
  for (const auto& [token, user] : tokens_) tokens[token] = user;
  const Json stored{{"issued", issued_}, {"tokens", std::move(tokens)}};
  // Written whole beside the file and renamed over it, so a crash leaves the old or the new list.
  const std::string partial = tokenFile_ + ".partial";
  {
    // The inner block closes the stream before the rename, so buffered text is written out first.
    // A failed open or write returns early and leaves the previous file in place.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << stored.dump();
    if (!out) return;
  }
  std::error_code ignored;
  std::filesystem::rename(partial, tokenFile_, ignored);
}

std::optional<int> RouteContext::userOf(const httplib::Request& request) const {
  const std::string header = request.get_header_value("Authorization");
  const std::string prefix = "Bearer ";
  // Matches only at position 0, and the scheme is case-sensitive.
  if (header.rfind(prefix, 0) != 0) return std::nullopt;
  std::lock_guard lock(mutex_);
  const auto it = tokens_.find(header.substr(prefix.size()));
  if (it == tokens_.end()) return std::nullopt;
  return it->second;
}

void RouteContext::setFault(const std::string& method, const std::string& path, Fault fault) {
  setFaultFromRoot(method, std::string(kApiBase) + path, std::move(fault));
}

void RouteContext::setFaultFromRoot(const std::string& method, const std::string& path, Fault fault) {
  std::lock_guard lock(mutex_);
  // An entry in closedHolds_ means the hold is closed, and its number is how many answers may
  // still pass. Scripting a fault therefore closes its hold again with nothing let through, even
  // if an earlier release() left some over.
  if (!fault.hold.empty()) closedHolds_[fault.hold] = 0;
  faults_[{method, path}] = std::move(fault);
}

void RouteContext::clearFaults() {
  {
    std::lock_guard lock(mutex_);
    faults_.clear();
    closedHolds_.clear();
  }
  // Threads waiting in a hold find its entry gone and go on. A delay already running is not cut
  // short, as its wait looks only at stopping_.
  wake_.notify_all();
}

void RouteContext::release(const std::string& name, int count) {
  {
    std::lock_guard lock(mutex_);
    if (count < 0) {
      closedHolds_.erase(name);
    } else if (const auto it = closedHolds_.find(name); it != closedHolds_.end()) {
      // Counts add up, and a hold that is not closed ignores them. With three answers waiting,
      // release(name, 2) lets two go and the third stays until a further release.
      it->second += count;
    }
  }
  wake_.notify_all();
}

int RouteContext::heldAt(const std::string& name) const {
  std::lock_guard lock(mutex_);
  const auto it = held_.find(name);
  return it == held_.end() ? 0 : it->second;
}

std::optional<Fault> RouteContext::takeFault(const httplib::Request& request) {
  std::lock_guard lock(mutex_);
  // A fault set for the exact method wins over one set for "", which matches any. The path is
  // compared literally and without its query, even where the route was registered as a regular
  // expression.
  for (const auto& method : {request.method, std::string()}) {
    const auto it = faults_.find({method, request.path});
    if (it == faults_.end()) continue;
    // Copied before the countdown because erase() destroys the entry. With times at 2, the first
    // two requests get the fault and the third finds none; a fault whose times starts at 0 stays
    // until it is cleared or replaced.
    Fault fault = it->second;
    if (it->second.times > 0 && --it->second.times == 0) faults_.erase(it);
    return fault;
  }
  return std::nullopt;
}

bool RouteContext::applyFault(const Fault& fault, httplib::Response& response) {
  if (fault.delay.count() > 0) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, fault.delay, [this] { return stopping_; });
  }
  // The delay comes first and the hold second, so a request counts in heldAt() only once its delay
  // is over.
  if (!fault.hold.empty()) {
    std::unique_lock lock(mutex_);
    ++held_[fault.hold];
    wake_.wait(lock, [&] {
      const auto it = closedHolds_.find(fault.hold);
      return stopping_ || it == closedHolds_.end() || it->second > 0;
    });
    // Uses up one of the allowed answers while still under the lock, so two woken threads can't
    // both take the last one. When stopping woke the thread there may be none left to take.
    if (const auto it = closedHolds_.find(fault.hold); it != closedHolds_.end() && it->second > 0) --it->second;
    if (--held_[fault.hold] == 0) held_.erase(fault.hold);
  }
  if (fault.unauthorized) {
    sendError(response, 401, "Unauthenticated.");
    return true;
  }
  if (fault.status != 0) {
    // With a charset the HTTP library leaves the answer uncompressed, so large scripted answers
    // go out at once and arrive as large as scripted.
    constexpr const char* kType = "application/json; charset=utf-8";
    response.status = fault.status;
    for (const auto& [name, value] : fault.headers) response.set_header(name, value);
    const std::string body =
        fault.body.empty() ? Json{{"status", false}, {"message", "Scripted failure"}}.dump() : fault.body;
    if (fault.drip.count() > 0) {
      response.set_chunked_content_provider(
          kType, [this, body, drip = fault.drip, next = std::size_t(0)](std::size_t, httplib::DataSink& sink) mutable {
            {
              // The wait doubles as the pause between bytes, and it returns true only when the
              // server stops, which ends the answer. The body repeats from its start after its
              // last byte, and it is never empty here because an empty one was replaced above, so
              // the modulo has a divisor.
              std::unique_lock lock(mutex_);
              if (wake_.wait_for(lock, drip, [this] { return stopping_; })) return false;
            }
            // A failed write means the client has gone: that ends the answer.
            return sink.write(body.data() + next++ % body.size(), 1);
          });
      return true;
    }
    if (fault.repeat <= 1) {
      response.set_content(body, kType);
      return true;
    }
    response.set_chunked_content_provider(kType,
                                          [body, left = fault.repeat](std::size_t, httplib::DataSink& sink) mutable {
                                            // Each call sends the whole body once: with repeat at
                                            // 3 the client receives it three times, and the fourth
                                            // call ends the chunked answer.
                                            if (left-- > 0) return sink.write(body.data(), body.size());
                                            sink.done();
                                            return true;
                                          });
    return true;
  }
  if (fault.malformedBody) {
    response.status = 200;
    response.set_content("{\"status\": true, \"message\": ", "application/json");
    return true;
  }
  // Only a delay, a hold or neither was scripted, so the caller goes on to the real handler.
  return false;
}

std::vector<LoggedRequest> RouteContext::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void RouteContext::clearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

unsigned long long RouteContext::log(const httplib::Request& request) {
  LoggedRequest entry;
  entry.method = request.method;
  entry.path = request.path;
  if (const auto mark = request.target.find('?'); mark != std::string::npos)
    entry.query = request.target.substr(mark + 1);
  entry.params.assign(request.params.begin(), request.params.end());
  entry.headers.assign(request.headers.begin(), request.headers.end());
  entry.body = request.body;
  std::lock_guard lock(mutex_);
  // Arrivals and answers draw from the same counter, so comparing numbers shows overlap: A
  // arriving as 1, B as 2 and A answered as 3 means B came in while A was still open.
  entry.arrived = ++events_;
  requests_.push_back(std::move(entry));
  return events_;
}

void RouteContext::answered(unsigned long long arrival) {
  std::lock_guard lock(mutex_);
  // Newest first: the request is near the end unless the log was cleared meanwhile.
  for (auto it = requests_.rbegin(); it != requests_.rend(); ++it) {
    if (it->arrived != arrival) continue;
    it->answered = ++events_;
    return;
  }
}

void RouteContext::setStopping(bool stopping) {
  {
    std::lock_guard lock(mutex_);
    // Changed under the mutex so that a thread between checking the flag and going to sleep can't
    // miss the wake-up.
    stopping_ = stopping;
  }
  wake_.notify_all();
}

void sendJson(httplib::Response& response, const Json& body, int status) {
  response.status = status;
  // The HTTP library compresses with brotli at its slowest setting, seconds for a list of
  // thousands of alerts; with a charset it leaves the answer alone, and loopback doesn't need it.
  std::string text = body.dump();
  const bool large = text.size() > 256 * 1024;
  response.set_content(std::move(text), large ? "application/json; charset=utf-8" : "application/json");
}

void sendJsonPieces(httplib::Response& response, std::vector<std::shared_ptr<const std::string>> pieces) {
  std::size_t size = 0;
  for (const auto& piece : pieces) size += piece->size();
  response.status = 200;
  struct Cursor {
    std::size_t piece = 0;
    std::size_t at = 0;
  };
  // Called with the offset of what it wrote so far, so a cursor follows it.
  response.set_content_provider(
      size, size > 256 * 1024 ? "application/json; charset=utf-8" : "application/json",
      [pieces = std::move(pieces), cursor = Cursor()](std::size_t, std::size_t, httplib::DataSink& sink) mutable {
        // Steps past finished pieces and empty ones, so that each write below has at least one
        // byte to send.
        while (cursor.piece < pieces.size() && cursor.at == pieces[cursor.piece]->size()) {
          ++cursor.piece;
          cursor.at = 0;
        }
        if (cursor.piece == pieces.size()) return false;
        const std::string& piece = *pieces[cursor.piece];
        // At most 64 KiB goes out per call: a piece of 150 KiB takes three calls, of 64, 64 and 22
        // KiB. The captured pointers keep the texts alive until the answer has been sent, after
        // the handler has returned.
        const std::size_t length = std::min<std::size_t>(piece.size() - cursor.at, 64 * 1024);
        if (!sink.write(piece.data() + cursor.at, length)) return false;
        cursor.at += length;
        return true;
      });
}

void sendError(httplib::Response& response, int status, const std::string& message) {
  sendJson(response, Json{{"status", false}, {"message", message}}, status);
}

Json bodyJson(const httplib::Request& request) { return Json::parse(request.body, nullptr, false); }

std::optional<int> requireBearer(RouteContext& context, const httplib::Request& request, httplib::Response& response) {
  // An empty result means the 401 is already in the response, so the caller must return without
  // writing another answer.
  auto user = context.userOf(request);
  if (!user) sendError(response, 401, "Unauthenticated.");
  return user;
}

std::string base64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes make a 24-bit number that is read as four 6-bit indexes. The unsigned casts keep
    // bytes from 0x80 up from spreading their sign bit. A lone "M" (0x4D) gives indexes 19 and 16
    // and then padding: "TQ==".
    unsigned n = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
    if (i + 1 < bytes.size()) n |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

}  // namespace standin
