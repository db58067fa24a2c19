#pragma once

#include <QWidget>

// The attachment screen's placeholder: two shimmering areas sharing the height, each followed by
// a divider.
class ImageUiLoadingAnimation : public QWidget {
  Q_OBJECT
 public:
  explicit ImageUiLoadingAnimation(QWidget* parent = nullptr);
};
