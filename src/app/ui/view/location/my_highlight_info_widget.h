#pragma once

#include <QWidget>

// A count or area tile: the value in bold over its label. An area given as " sq" (no text) shows nothing.
class MyHighlightInfoWidget : public QWidget {
  Q_OBJECT
 public:
  MyHighlightInfoWidget(const QString& value, const QString& label, QWidget* parent = nullptr);

  bool isBlank() const { return blank_; }

 private:
  bool blank_;
};
