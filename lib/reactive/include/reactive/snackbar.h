#pragma once

#include <QFrame>
#include <QTimer>
#include <chrono>

class QLabel;

namespace reactive {

// A transient message at the bottom of a window: a bold title over a message. A new snackbar
// replaces the one the window shows; each hides itself after its duration.
class Snackbar : public QFrame {
  Q_OBJECT
 public:
  static constexpr std::chrono::milliseconds kDefaultDuration{3000};

  static Snackbar* showIn(QWidget* window, const QString& title, const QString& message,
                          std::chrono::milliseconds duration = kDefaultDuration);
  // A message alone, centred in a box with corners rounded to 5: with `fitText` as wide as the
  // message's text plus 40 (at most the window's width), else as wide as a snackbar with a title.
  static Snackbar* showFloating(QWidget* window, const QString& message, std::chrono::milliseconds duration,
                                bool fitText);
  // The snackbar the window shows, if any.
  static Snackbar* current(QWidget* window);
  // Snackbars rise above `widget` while it shows rather than cover it (a page's own buttons at the
  // window's bottom edge).
  static void keepClearOf(QWidget* widget);

  QString title() const;
  QString message() const;
  void dismiss();

 signals:
  void dismissed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Snackbar(QWidget* window, const QString& title, const QString& message, std::chrono::milliseconds duration);
  void place();

  QLabel* title_;
  QLabel* message_;
  QTimer timer_;
  bool fitText_ = false;
};

}  // namespace reactive
