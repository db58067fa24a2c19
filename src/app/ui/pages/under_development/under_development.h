#pragma once

#include <QString>

#include "reactive/page.h"

class AppBar;
class QLabel;

// The placeholder for a module, section or page without a page of its own: an app bar with
// the side drawer, titled with the chosen item's name, and the "No Privileges" notice over a
// faint user image.
class UnderDevelopment : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "UnderDevelopment";

  explicit UnderDevelopment(const QString& title, QWidget* parent = nullptr);

  QString title() const;
  QString notice() const;
  // Which page this is, for the routers and tests; placeholders of pages still to come
  // carry the name of the page they stand for.
  QString routeName() const { return objectName(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  AppBar* appBar_ = nullptr;
  QLabel* notice_ = nullptr;
};
