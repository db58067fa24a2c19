#pragma once

#include <QObject>

namespace reactive {

// Base of the screen controllers. The container calls initialize() after building one
// (onInit at once, onReady on the next turn of the event loop) and close() when deleting it.
class Controller : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  void initialize();
  void close();
  bool isInitialized() const { return initialized_; }
  bool isClosed() const { return closed_; }

 signals:
  void closed();

 protected:
  virtual void onInit() {}
  virtual void onReady() {}
  virtual void onClose() {}

 private:
  bool initialized_ = false;
  bool closed_ = false;
};

}  // namespace reactive
