/*
 * Runs a PDF check and lays a small busy frame with Cancel over the screen if the check takes
 * long. start() arms the show timer and starts the check; the timer leads to appear(), the check's
 * finished signal to ended(). The result reaches the waiting caller through a promise, which is
 * fulfilled once, by ended() or by the destructor, with done_ telling which. checked() wraps the
 * whole course in one coroutine.
 */
#include "app/ui/widget/pdf_check_progress.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <qcoro/qcorofuture.h>

#include <algorithm>

#include "l10n/app_localizations.h"
#include "reactive/container.h"

namespace {

// The accent of what the screen shows: a sample frame names its own (the PDF screens' blue), other
// content takes the screen's, the theme's.
QColor screenAccent(const QWidget* screen, const QWidget* progress) {
  // The progress being built is already a child of the screen, so it is passed in to be skipped,
  // along with other progress frames and separate windows.
  for (const QWidget* child : screen->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child != progress && !child->isWindow() && !qobject_cast<const PdfCheckProgress*>(child))
      return child->palette().color(QPalette::Highlight);
  return screen->palette().color(QPalette::Highlight);
}

}  // namespace

PdfCheckSettings PdfCheckProgress::settings() {
  const auto registered = reactive::Container::instance().findIfRegistered<PdfCheckSettings>();
  return registered ? *registered : PdfCheckSettings{};
}

PdfCheckProgress::PdfCheckProgress(QWidget* screen, const PdfCheckSettings& settings)
    : PdfCheckProgress(screen, nullptr, settings) {}

// Without a `check` it makes its own as a child, which goes when this goes; a given one keeps its
// owner and its own helper program.
PdfCheckProgress::PdfCheckProgress(QWidget* screen, pdf::DocumentCheck* check, const PdfCheckSettings& settings)
    : QFrame(screen), check_(check ? check : new pdf::DocumentCheck(this)), showTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("pdfCheckProgress"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* text = new QLabel(AppLocalizations(QLocale().name()).checkingPdfDocument());
  auto* bar = new QProgressBar;
  bar->setObjectName(QStringLiteral("pdfCheckBar"));
  // An empty range makes the bar a busy indicator, as no share of the work is known.
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setFixedHeight(6);
  QPalette accented = bar->palette();
  accented.setColor(QPalette::Highlight, screenAccent(screen, this));
  bar->setPalette(accented);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("pdfCheckCancel"));
  auto* row = new QHBoxLayout;
  row->addWidget(bar, 1);
  row->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addLayout(row);
  // Hidden explicitly, or the frame would appear together with a screen that is shown later.
  hide();
  if (!check) check_->setHelperProgram(settings.program);
  showTimer_->setObjectName(QStringLiteral("pdfCheckShowTimer"));
  showTimer_->setSingleShot(true);
  showTimer_->setInterval(std::max(settings.showAfterMs, 0));
  // A negative wait leaves the timer to whoever triggers it.
  timed_ = settings.showAfterMs >= 0;
  connect(showTimer_, &QTimer::timeout, this, &PdfCheckProgress::appear);
  // Cancel goes to the check and not to this frame, which leaves only when finished arrives.
  connect(cancel, &QPushButton::clicked, check_, &pdf::DocumentCheck::cancel);
  connect(check_, &pdf::DocumentCheck::finished, this, &PdfCheckProgress::ended);
  screen->installEventFilter(this);
  promise_.start();
  // Someone else's check starts as this is made.
  if (check && timed_) showTimer_->start();
}

void PdfCheckProgress::dismiss() {
  if (done_) return;
  // Cut off first, so that the check's later finished signal no longer reaches this frame while it
  // waits for deletion.
  disconnect(check_, nullptr, this, nullptr);
  ended(pdf::DocumentCheck::Outcome{});
}

PdfCheckProgress::~PdfCheckProgress() {
  // Gone with its screen before the check ended: the check (a child) ends its helper, and whoever
  // waits hears it was cancelled.
  if (!done_) {
    promise_.addResult(pdf::DocumentCheck::cancelledOutcome());
    promise_.finish();
  }
}

void PdfCheckProgress::start(const QByteArray& bytes, pdf::DocumentCheck::Use use, const QString& search) {
  // Armed before the check starts, so that ended() can stop the timer even if the check ends at
  // once.
  if (timed_) showTimer_->start();
  check_->startBytes(bytes, use, {}, search);
}

void PdfCheckProgress::appear() {
  // The timer can be triggered by hand, so it may fire between ended() and the deletion.
  if (done_) return;
  place();
  show();
  raise();
}

void PdfCheckProgress::place() {
  const QWidget* screen = parentWidget();
  // At most 320 with 10 free on each side, but never under 120: a screen 1000 wide gives 320, one
  // 300 wide gives 280, one 100 wide gives 120.
  const int width = std::min(320, std::max(screen->width() - 20, 120));
  resize(width, sizeHint().height());
  move((screen->width() - width) / 2, (screen->height() - height()) / 2);
}

bool PdfCheckProgress::eventFilter(QObject* watched, QEvent* event) {
  // While hidden nothing needs to move, as appear() places the frame anew. The event itself is
  // passed on, so the screen still handles its resize.
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
  return QFrame::eventFilter(watched, event);
}

void PdfCheckProgress::ended(const pdf::DocumentCheck::Outcome& outcome) {
  if (done_) return;
  // Set before the promise is fulfilled: a second call returns early, and the destructor leaves
  // the finished promise alone.
  done_ = true;
  showTimer_->stop();
  hide();
  promise_.addResult(outcome);
  promise_.finish();
  // Deleted later because this runs inside a signal of check_, which may be a child and would be
  // destroyed while still emitting.
  deleteLater();
}

QCoro::Task<pdf::DocumentCheck::Outcome> PdfCheckProgress::checked(QPointer<QWidget> screen, QByteArray bytes,
                                                                   pdf::DocumentCheck::Use use, QString search) {
  if (!screen) co_return pdf::DocumentCheck::cancelledOutcome();
  auto* progress = new PdfCheckProgress(screen, settings());
  // Taken before start(), since the progress deletes itself after the check ends and is not
  // touched again after the wait.
  const QFuture<pdf::DocumentCheck::Outcome> outcome = progress->outcome();
  progress->start(bytes, use, search);
  // The frame owns the future; the progress that fulfils it may be gone with its screen, which
  // fulfils it before it goes.
  co_return co_await outcome;
}
