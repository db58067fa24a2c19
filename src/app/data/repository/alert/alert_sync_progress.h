#pragma once

#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <deque>
#include <qcoro/qcorotask.h>

// The one gate of every write to the inbox or the alert box (the synchronisations, Sync, the
// finishing of an unfinished one, and the single writes of alerts, messages and pushes), shared
// by the alert repositories over those boxes from the program's start: one at a time, the others
// in the order they came. Two at once lost and doubled alerts, as each reads what the other is
// rewriting. Not reentrant: a flow that holds it never waits for it again. It also tells whether a rewrite
// is under way (the inbox may not hold every alert yet), so a screen whose repository did not
// start it still sees it. Nested rewrites count as one.
class AlertSyncProgress : public QObject {
  Q_OBJECT
 public:
  // A flow's hold of the gate: the gate passes to the next waiting flow, or opens, when it ends.
  class Turn {
   public:
    Turn() = default;
    Turn(Turn&& other) noexcept;
    Turn& operator=(Turn&& other) noexcept;
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn();
    explicit operator bool() const { return !gate_.isNull(); }

   private:
    friend class AlertSyncProgress;
    explicit Turn(AlertSyncProgress* gate) : gate_(gate) {}
    QPointer<AlertSyncProgress> gate_;
  };

  // The turn once every flow that came before has ended; at once, within the call, when none
  // holds it. The caller holds the gate until the task ends.
  QCoro::Task<Turn> enter();
  // enter() for a single write of a moment (a message's flag, a fetched alert), which tells
  // nobody the gate is busy: screens show a flow under way, not such a write.
  QCoro::Task<Turn> enterToWrite();
  // The turn at once, or none while another flow or write holds it.
  Turn tryEnter();
  // A flow holds the gate (busyChanged tells the changes).
  bool isBusy() const { return announced_; }
  // The number of a write that comes to the gate, rising from 1 in each run: writes kept on the
  // disk until their turn sort in the order they came.
  qint64 arrive() { return ++arrivals_; }

  bool isUnderWay() const { return underWay_ > 0; }
  void begin();
  // `failure`: the text of its failure, or empty.
  void end(const QString& failure);

 signals:
  // None was under way and one is now.
  void started();
  // The last one under way ended; the text of its failure, or empty.
  void ended(const QString& failure);
  // The gate was taken while open, or opened with nobody waiting.
  void busyChanged(bool busy);

 private:
  QCoro::Task<Turn> take(bool announce);
  void announceBusy();
  void leave();

  int underWay_ = 0;
  qint64 arrivals_ = 0;
  bool busy_ = false;       // a flow or a write holds the gate
  bool announced_ = false;  // and busyChanged(true) told a flow held it
  std::deque<QPromise<void>> waiting_;
};
