#pragma once

#include <QByteArray>
#include <QFrame>
#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <qcoro/qcorotask.h>

#include "pdf/document_check.h"

class QTimer;

// How the screens run the checker. A test registers its own in the container to run a checker it
// holds, and to show the progress only when it triggers the show timer itself.
struct PdfCheckSettings {
  QString program;         // empty: the installed checker
  int showAfterMs = 1000;  // negative: only when the show timer is triggered
};

// The check of a PDF from outside, over the screen that opens it: a check that runs longer than
// a second shows that it runs, with Cancel, which ends the checker. Deletes itself once the check
// has ended; deleted with the screen before that, it ends the checker and counts as cancelled.
class PdfCheckProgress : public QFrame {
  Q_OBJECT
 public:
  // Checks `bytes` for `use` (a find looks for `search`) over `screen`. The outcome is cancelled
  // when the user pressed Cancel or the screen went first.
  static QCoro::Task<pdf::DocumentCheck::Outcome> checked(QPointer<QWidget> screen, QByteArray bytes,
                                                          pdf::DocumentCheck::Use use, QString search = {});

  PdfCheckProgress(QWidget* screen, const PdfCheckSettings& settings);
  // Over `screen` for `check`, which its owner starts now and which may go on after this has gone
  // (a viewer's, which shows the first pages while it checks the rest): the check ending or
  // dismiss() takes this away.
  PdfCheckProgress(QWidget* screen, pdf::DocumentCheck* check, const PdfCheckSettings& settings);
  ~PdfCheckProgress() override;

  // The settings a test registered, else the defaults.
  static PdfCheckSettings settings();

  void start(const QByteArray& bytes, pdf::DocumentCheck::Use use, const QString& search);
  // Ends with the outcome of the check.
  QFuture<pdf::DocumentCheck::Outcome> outcome() { return promise_.future(); }
  QTimer* showTimer() const { return showTimer_; }
  // Goes while the check goes on: what it checks shows.
  void dismiss();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void appear();
  void place();
  void ended(const pdf::DocumentCheck::Outcome& outcome);

  pdf::DocumentCheck* check_;
  QTimer* showTimer_;
  QPromise<pdf::DocumentCheck::Outcome> promise_;
  bool timed_ = true;
  bool done_ = false;
};
