#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

#include "helpers/picture_decoder.h"

class QThreadPool;

// The threads that decode pictures from outside and the memory budget they share. Its own few
// threads, never Qt's global pool: the window's painter splits large image work over that one
// and would wait behind the decodes. Work asks for the bytes of pixels it will hold at most; work
// over what is left of the budget waits its turn (first come, first served), and work larger
// than the whole budget runs alone. Nothing waits forever: work in flight always ends and frees
// what it held. Kept in the dependency container; used on the main thread only.
class PicturePool {
 public:
  static constexpr int kThreads = 2;

  // One full-size picture's worth: what the decoder lets Qt allocate for a whole picture.
  static qint64 defaultBudget();

  // `belowTheWindow`: the threads give way to the window's where both want one core (the program's
  // pool); a pool that does not competes as an equal.
  explicit PicturePool(qint64 budgetBytes = defaultBudget(), int threads = kThreads, bool belowTheWindow = true);
  // Waits for what the threads run; work waiting for the budget keeps the state and stays suspended.
  ~PicturePool();
  PicturePool(const PicturePool&) = delete;
  PicturePool& operator=(const PicturePool&) = delete;

  // The program's pool, kept in the dependency container.
  static std::shared_ptr<PicturePool> instance();

  // Reads the header on a thread of the pool, waits for the bytes the decode holds, decodes on a
  // thread of the pool and resumes on the caller's thread.
  QCoro::Task<PictureDecoder::Result> decode(QByteArray bytes, QSize box = {},
                                             PictureDecoder::Shrink shrink = PictureDecoder::Shrink::none);
  QCoro::Task<PictureDecoder::Result> decodeBase64(QString base64, QSize box = {},
                                                   PictureDecoder::Shrink shrink = PictureDecoder::Shrink::none);
  // Runs `work` on a thread of the pool once `bytes` of the budget are free, and resumes on the
  // caller's thread; an exception `work` ends with comes out here.
  QCoro::Task<> run(qint64 bytes, std::function<void()> work);

  qint64 budget() const;
  // The bytes that work in flight holds now, and the most it held at once.
  qint64 inUse() const;
  qint64 peakInUse() const;
  // Work waiting for its share of the budget.
  int waiting() const;
  // Calls (decodes and runs) not yet ended, whatever step they are at.
  int working() const;
  // The threads themselves; tests fill them to hold what comes after.
  QThreadPool* threads() const;

  struct State;

 private:
  // The work itself: it holds the state, never the pool, across its waits.
  static QCoro::Task<> runOn(std::shared_ptr<State> state, qint64 bytes, std::function<void()> work);
  static QCoro::Task<PictureDecoder::Result> decodeOn(std::shared_ptr<State> state, QByteArray bytes, QSize box,
                                                      PictureDecoder::Shrink shrink);
  static QCoro::Task<PictureDecoder::Result> decodeBase64On(std::shared_ptr<State> state, QString base64, QSize box,
                                                            PictureDecoder::Shrink shrink);

  std::shared_ptr<State> state_;
};
