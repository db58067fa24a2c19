/*
 * Builds a tile of two stacked labels, or one without labels when the value is the blank area
 * text.
 */
#include "app/ui/view/location/my_highlight_info_widget.h"

#include <QLabel>
#include <QVBoxLayout>

MyHighlightInfoWidget::MyHighlightInfoWidget(const QString& value, const QString& label, QWidget* parent)
    : QWidget(parent), blank_(value == QStringLiteral(" sq")) {
  setObjectName(QStringLiteral("highlightInfo"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  // The layout already exists here, so a blank tile still holds its place in a row. The match is
  // exact: "0 sq" is shown.
  if (blank_) return;
  auto* valueLabel = new QLabel(value);
  valueLabel->setObjectName(QStringLiteral("highlightValue"));
  QFont bold = valueLabel->font();
  bold.setBold(true);
  valueLabel->setFont(bold);
  auto* caption = new QLabel(label);
  caption->setObjectName(QStringLiteral("highlightLabel"));
  QFont small = caption->font();
  small.setPointSize(10);
  caption->setFont(small);
  layout->addWidget(valueLabel);
  layout->addWidget(caption);
  // Clicks on the labels fall through to the tile, so the text does not swallow them.
  for (QLabel* l : {valueLabel, caption}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
}
