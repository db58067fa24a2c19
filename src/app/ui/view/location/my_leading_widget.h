#pragma once

#include <QString>
#include <QWidget>
#include <optional>

// The icon column of a card: the icon at 40 and, when given, its caption under it.
class MyLeadingWidget : public QWidget {
  Q_OBJECT
 public:
  MyLeadingWidget(const std::optional<QString>& title, char32_t icon, QWidget* parent = nullptr);

  char32_t icon() const { return icon_; }

 private:
  char32_t icon_;
};
