/*
 * Lays a caption and its value side by side as two wrapping, selectable labels that share the
 * width equally and start at the top.
 */
#include "app/ui/view/location/my_ending_widget.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/ui/style/edge_alignment.h"

MyEndingWidget::MyEndingWidget(const QString& title, const QString& value, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("endingRow"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 3, 4, 3);
  auto* titleLabel = new QLabel(title);
  titleLabel->setObjectName(QStringLiteral("endingTitle"));
  auto* valueLabel = new QLabel(value.isEmpty() ? QStringLiteral("-") : value);
  valueLabel->setObjectName(QStringLiteral("endingValue"));
  // One font object serves both labels. The value takes its copy at 10 pt before bold is switched
  // on, so the caption alone becomes bold; setting bold earlier would embolden the value too.
  QFont font = titleLabel->font();
  font.setPointSize(10);
  valueLabel->setFont(font);
  font.setBold(true);
  titleLabel->setFont(font);
  for (QLabel* l : {titleLabel, valueLabel}) {
    l->setWordWrap(true);
    // At the page's start, also for a Latin text on an Arabic page.
    keepToLeadingEdge(*l, 0, Qt::AlignTop);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(l, 1, Qt::AlignTop);
  }
}
