/*
 * Stacks two pairs of a shimmer and a line; only the shimmers have a stretch factor, so they take
 * the spare height in equal parts.
 */
#include "app/ui/view/shimmer/image_ui_loading_animation.h"

#include <QFrame>
#include <QVBoxLayout>

#include "ui/shimmer.h"

ImageUiLoadingAnimation::ImageUiLoadingAnimation(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("imageUiLoadingAnimation"));
  auto* column = new QVBoxLayout(this);
  for (int i = 0; i < 2; ++i) {
    column->addWidget(new ui::Shimmer, 1);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
  }
}
