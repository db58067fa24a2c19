/*
 * Shows short messages over a window's bottom edge and removes them when a timer runs out. Both
 * show functions dismiss the bar on display, build a new one, place it, show it and start its
 * timer. place() does the geometry and runs again whenever the window is resized, steering around
 * widgets marked by keepClearOf().
 */
#include "reactive/snackbar.h"

#include <algorithm>

#include <QEvent>
#include <QLayout>
#include <QFontMetricsF>
#include <QtMath>
#include <QLabel>
#include <QVBoxLayout>

namespace reactive {
namespace {
constexpr int kMargin = 16;
constexpr int kMaxWidth = 640;
// Name of the dynamic property that links keepClearOf() to place(), so a widget of any class can
// be marked.
constexpr char kKeepClear[] = "snackbarKeepsClear";
}  // namespace

Snackbar::Snackbar(QWidget* window, const QString& title, const QString& message, std::chrono::milliseconds duration)
    : QFrame(window), title_(new QLabel(title, this)), message_(new QLabel(message, this)) {
  setObjectName("snackbar");
  setAttribute(Qt::WA_StyledBackground);
  // Opaque: nothing of the page shows through the message.
  setStyleSheet(
      "#snackbar { background: #323232; border-radius: 8px; }"
      "QLabel { color: white; background: transparent; }");
  title_->setObjectName("snackbarTitle");
  message_->setObjectName("snackbarMessage");
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  // An empty line would only make the box taller.
  title_->setVisible(!title.isEmpty());
  message_->setVisible(!message.isEmpty());
  message_->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, 12, kMargin, 12);
  layout->addWidget(title_);
  layout->addWidget(message_);
  window->installEventFilter(this);
  timer_.setSingleShot(true);
  timer_.setInterval(duration);
  connect(&timer_, &QTimer::timeout, this, &Snackbar::dismiss);
}

Snackbar* Snackbar::showIn(QWidget* window, const QString& title, const QString& message,
                           std::chrono::milliseconds duration) {
  if (Snackbar* old = current(window)) old->dismiss();
  auto* bar = new Snackbar(window, title, message, duration);
  bar->place();
  bar->show();
  bar->raise();
  bar->timer_.start();
  return bar;
}

Snackbar* Snackbar::showFloating(QWidget* window, const QString& message, std::chrono::milliseconds duration,
                                 bool fitText) {
  if (Snackbar* old = current(window)) old->dismiss();
  auto* bar = new Snackbar(window, QString(), message, duration);
  // Replaces the constructor's style sheet as a whole, so the label colours have to be repeated.
  bar->setStyleSheet(
      "#snackbar { background: #323232; border-radius: 5px; }"
      "QLabel { color: white; background: transparent; }");
  bar->message_->setAlignment(Qt::AlignCenter);
  bar->fitText_ = fitText;
  if (fitText) {
    // The 40 of room are the box's side margins; the text itself stays on one line.
    bar->message_->setWordWrap(false);
    // 20 on each side makes the 40 that place() adds to the text's width; change them together.
    bar->layout()->setContentsMargins(20, 12, 20, 12);
  }
  bar->place();
  bar->show();
  bar->raise();
  bar->timer_.start();
  return bar;
}

Snackbar* Snackbar::current(QWidget* window) {
  for (Snackbar* bar : window->findChildren<Snackbar*>(QString(), Qt::FindDirectChildrenOnly)) {
    // A dismissed bar remains a child until the event loop deletes it, but it is hidden with its
    // timer stopped, so it is skipped. The timer is checked as well because a bar in a hidden
    // window isn't visible while still pending.
    if (bar->isVisible() || bar->timer_.isActive()) return bar;
  }
  return nullptr;
}

void Snackbar::keepClearOf(QWidget* widget) { widget->setProperty(kKeepClear, true); }

QString Snackbar::title() const { return title_->text(); }

QString Snackbar::message() const { return message_->text(); }

void Snackbar::dismiss() {
  // A second call finds the bar hidden and the timer stopped, so dismissed() is emitted just once.
  if (!timer_.isActive() && isHidden()) return;
  timer_.stop();
  hide();
  emit dismissed();
  deleteLater();
}

bool Snackbar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QFrame::eventFilter(watched, event);
}

// Tries three spots in turn: centred at the bottom, beside the marked widgets, then above them. In
// a window 1000 wide the bar is min(968, 640) = 640 wide with its left edge at 180.
void Snackbar::place() {
  const QWidget* window = parentWidget();
  int width = std::min(window->width() - 2 * kMargin, kMaxWidth);
  if (fitText_)
    width = std::min(window->width() - 2 * kMargin,
                     qCeil(QFontMetricsF(message_->font()).horizontalAdvance(message_->text())) + 40);
  // A window narrower than both margins would give a negative width.
  setFixedWidth(std::max(width, 0));
  adjustSize();
  const int left = (window->width() - this->width()) / 2;
  int bottom = window->height() - kMargin;
  QRect kept;  // what it would cover at the bottom
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->property(kKeepClear).toBool() || !w->isVisibleTo(window)) continue;
    const QRect r(w->mapTo(window, QPoint()), w->size());
    // Only marked widgets that reach into the bar's bottom spot count; their rectangles are united
    // into one. QRect::right() is the last pixel inside, hence >= here and the + 1 further down.
    if (r.left() < left + this->width() && r.right() >= left && r.bottom() >= bottom - height()) kept |= r;
  }
  if (kept.isNull()) {
    move(left, bottom - height());
    return;
  }
  // Beside what it keeps clear of, on the wider side and level with it, where its text fits on
  // one line: above, it would stand over what the window shows there (a chart's labels, say).
  const QMargins margins = layout()->contentsMargins();
  const qreal text = std::max(QFontMetricsF(title_->font()).horizontalAdvance(title_->text()),
                              QFontMetricsF(message_->font()).horizontalAdvance(message_->text()));
  const int needed = qCeil(text) + margins.left() + margins.right();
  // Free width on either side, less a margin at both ends. With a window of 1000 and `kept` from
  // 700 to 983, before is 668 and after is -16.
  const int before = kept.left() - 2 * kMargin, after = window->width() - kept.right() - 1 - 2 * kMargin;
  const int room = std::max(before, after);
  if (room >= needed) {
    setFixedWidth(std::min(this->width(), room));
    adjustSize();
    // The bar goes beside `kept` only if it is no taller. In the example above a bar of 640 lands
    // at x = 16 + (668 - 640) / 2 = 30.
    if (height() <= kept.height()) {
      const int x = before >= after ? kMargin + (before - this->width()) / 2
                                    : kept.right() + 1 + kMargin + (after - this->width()) / 2;
      move(x, kept.center().y() - height() / 2);
      return;
    }
    // Undoes the narrowing, since the bar goes above after all.
    setFixedWidth(std::max(width, 0));
    adjustSize();
  }
  // With a window height of 600, `kept` starting at 540 and a bar 60 high, the bar's top is
  // min(584, 532) - 60 = 472.
  move(left, std::min(bottom, kept.top() - kMargin / 2) - height());
}

}  // namespace reactive
