#pragma once

#include <functional>

#include <QFrame>

class QLayout;

// The version dialog's panel: the product's picture and name, its maker, a link to the maker's
// page (runs `visitUs`) and the release notes, newest first, in a scrolling list 300 pixels high.
class VersionPanel : public QFrame {
  Q_OBJECT

 public:
  explicit VersionPanel(std::function<void()> visitUs, QWidget* parent = nullptr);

 private:
  QLayout* titleRow();
  QWidget* releaseNotes(const QFont& bold);

  std::function<void()> visitUs_;
};
