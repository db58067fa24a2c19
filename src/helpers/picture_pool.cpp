#include "helpers/picture_pool.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <coroutine>
#include <deque>
#include <exception>
#include <new>
#include <utility>
#include <qcoro/qcorofuture.h>
#include <sys/resource.h>
#include <unistd.h>

#include "reactive/container.h"

struct PicturePool::State {
  QThreadPool threads;
  qint64 budget = 0;
  qint64 inUse = 0;
  qint64 peak = 0;
  struct Waiter {
    std::coroutine_handle<> handle;
    qint64 bytes;
  };
  std::deque<Waiter> waiting;
  int working = 0;
  bool belowTheWindow = true;

  // Never more than the whole budget: larger work runs alone.
  qint64 share(qint64 bytes) const { return qBound<qint64>(0, bytes, budget); }
  bool fits(qint64 bytes) const { return inUse == 0 || inUse + bytes <= budget; }
  void take(qint64 bytes) {
    inUse += bytes;
    peak = qMax(peak, inUse);
  }
  // Frees `bytes` and lets in, in order, the waiting work that now fits.
  void give(qint64 bytes) {
    inUse -= bytes;
    while (!waiting.empty() && fits(waiting.front().bytes)) {
      const Waiter next = waiting.front();
      waiting.pop_front();
      take(next.bytes);
      next.handle.resume();
    }
  }

  // Suspends until `bytes` are taken from the budget for the awaiting work.
  struct Turn {
    State* state;
    qint64 bytes;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { state->waiting.push_back({handle, bytes}); }
    void await_resume() const noexcept {}
  };
};

namespace {

// Counts a call as working from its start to its end.
class Working {
 public:
  explicit Working(int& count) : count_(count) { ++count_; }
  ~Working() { --count_; }
  Working(const Working&) = delete;
  Working& operator=(const Working&) = delete;

 private:
  int& count_;
};

// Lowers the calling thread of the pool below the window's thread, once: where both want the
// same core, the window's turns come first and a decode takes what is left.
void yieldToTheWindow() {
  thread_local bool lowered = false;
  if (std::exchange(lowered, true)) return;
  setpriority(PRIO_PROCESS, id_t(gettid()), 10);
}

// The picture's bytes and what decoding them holds, read on a thread of the pool.
struct Planned {
  QByteArray bytes;
  PictureDecoder::Plan plan;
};

}  // namespace

qint64 PicturePool::defaultBudget() { return qint64(PictureDecoder::wholePictureMb()) * 1024 * 1024; }

PicturePool::PicturePool(qint64 budgetBytes, int threads, bool belowTheWindow) : state_(std::make_shared<State>()) {
  state_->budget = qMax<qint64>(1, budgetBytes);
  state_->belowTheWindow = belowTheWindow;
  state_->threads.setMaxThreadCount(qMax(1, threads));
  // A decode still running when the program ends would outlive what Qt tears down at exit (its
  // image readers' locks): the application waits for it as it goes.
  if (QCoreApplication* app = QCoreApplication::instance())
    QObject::connect(app, &QObject::destroyed, [weak = std::weak_ptr<State>(state_)] {
      if (const auto state = weak.lock()) state->threads.waitForDone();
    });
}

PicturePool::~PicturePool() {
  // Work waiting for the budget stays suspended; what the threads run ends before the pool goes.
  state_->threads.waitForDone();
}

std::shared_ptr<PicturePool> PicturePool::instance() {
  auto& container = reactive::Container::instance();
  container.lazyPut<PicturePool>([] { return std::make_shared<PicturePool>(); }, true);
  return container.find<PicturePool>();
}

qint64 PicturePool::budget() const { return state_->budget; }
qint64 PicturePool::inUse() const { return state_->inUse; }
qint64 PicturePool::peakInUse() const { return state_->peak; }
int PicturePool::waiting() const { return int(state_->waiting.size()); }
int PicturePool::working() const { return state_->working; }
QThreadPool* PicturePool::threads() const { return &state_->threads; }

QCoro::Task<> PicturePool::run(qint64 bytes, std::function<void()> work) {
  return runOn(state_, bytes, std::move(work));
}

QCoro::Task<PictureDecoder::Result> PicturePool::decode(QByteArray bytes, QSize box, PictureDecoder::Shrink shrink) {
  return decodeOn(state_, std::move(bytes), box, shrink);
}

QCoro::Task<PictureDecoder::Result> PicturePool::decodeBase64(QString base64, QSize box,
                                                              PictureDecoder::Shrink shrink) {
  return decodeBase64On(state_, std::move(base64), box, shrink);
}

QCoro::Task<> PicturePool::runOn(std::shared_ptr<State> state, qint64 bytes, std::function<void()> work) {
  // The frame owns the state (threads and budget) until it ends, whatever becomes of the pool.
  const Working working(state->working);
  const qint64 share = state->share(bytes);
  if (state->waiting.empty() && state->fits(share)) state->take(share);
  else co_await State::Turn{state.get(), share};
  // A named future: the worker's lambda owns `work` until it ends.
  const QFuture<std::exception_ptr> running = QtConcurrent::run(
      &state->threads, [work = std::move(work), lower = state->belowTheWindow]() -> std::exception_ptr {
        if (lower) yieldToTheWindow();
        try {
          work();
          return nullptr;
        } catch (...) {
          return std::current_exception();
        }
      });
  const std::exception_ptr failure = co_await running;
  state->give(share);
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<PictureDecoder::Result> PicturePool::decodeOn(std::shared_ptr<State> state, QByteArray bytes, QSize box,
                                                          PictureDecoder::Shrink shrink) {
  // The frame owns the state; the workers own their copies of the bytes.
  const Working working(state->working);
  const QFuture<Planned> planning =
      QtConcurrent::run(&state->threads, [bytes, box, shrink, lower = state->belowTheWindow] {
        if (lower) yieldToTheWindow();
        return Planned{bytes, PictureDecoder::plan(bytes, box, shrink)};
      });
  const Planned planned = co_await planning;
  if (!planned.plan.refusal.isEmpty()) co_return PictureDecoder::decode(planned.bytes, planned.plan);
  auto result = std::make_shared<PictureDecoder::Result>();
  // The worker writes `result` before the run ends; this frame reads it only after. Named, not a
  // temporary of the co_await: g++ 12 releases such a temporary's captures twice.
  std::function<void()> work = [result, planned] {
    try {
      *result = PictureDecoder::decode(planned.bytes, planned.plan);
    } catch (const std::bad_alloc&) {
      // Qt's containers throw when pixels cannot be held: a refusal like any other.
      *result = {QImage(), PictureDecoder::tooLargeRefusal(planned.plan.full), planned.plan.full};
    }
  };
  co_await runOn(state, planned.plan.peakBytes, std::move(work));
  co_return std::move(*result);
}

QCoro::Task<PictureDecoder::Result> PicturePool::decodeBase64On(std::shared_ptr<State> state, QString base64, QSize box,
                                                                PictureDecoder::Shrink shrink) {
  // Decoded from base64 on the pool: the text can be tens of megabytes. The worker owns its copy.
  const Working working(state->working);
  const QFuture<QByteArray> reading = QtConcurrent::run(&state->threads, [base64, lower = state->belowTheWindow] {
    if (lower) yieldToTheWindow();
    return PictureDecoder::bytesOfBase64(base64);
  });
  const QByteArray bytes = co_await reading;
  if (bytes.isEmpty()) co_return PictureDecoder::Result{QImage(), PictureDecoder::invalidBase64Refusal(), {}};
  co_return co_await decodeOn(std::move(state), bytes, box, shrink);
}
