#pragma once

#include <QWidget>

// A caption and its value in two equal halves; an empty value shows "-".
class MyEndingWidget : public QWidget {
  Q_OBJECT
 public:
  MyEndingWidget(const QString& title, const QString& value, QWidget* parent = nullptr);
};
