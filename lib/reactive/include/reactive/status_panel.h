#pragma once

#include <QStackedWidget>

#include "reactive/status.h"

class QLabel;

namespace reactive {

// The defaults a screen shows for a status it gives no view of its own: a centred progress
// indicator while loading, "A error occurred: " and the message on error, nothing when
// empty, and the screen's content on success.
class StatusPanel : public QStackedWidget {
  Q_OBJECT
 public:
  explicit StatusPanel(QWidget* parent = nullptr);

  // The panel takes ownership; an earlier content is deleted.
  void setContent(QWidget* content);
  QWidget* content() const { return content_; }

  void showStatus(StatusKind kind, const QString& message = {});
  template <class T>
  void showStatus(const Status<T>& status) {
    showStatus(status.kind, status.message);
  }

  StatusKind shownKind() const { return kind_; }
  QString errorText() const;

  // For screens that give their own: the centred text shown when empty (none by default) and
  // what precedes an error's message.
  void setEmptyText(const QString& text);
  void setErrorPrefix(const QString& prefix) { errorPrefix_ = prefix; }
  QString emptyText() const;

 private:
  QWidget* loading_ = nullptr;
  QLabel* error_ = nullptr;
  QLabel* empty_ = nullptr;
  QString errorPrefix_ = QStringLiteral("A error occurred: ");
  QWidget* content_ = nullptr;
  StatusKind kind_ = StatusKind::Loading;
};

}  // namespace reactive
