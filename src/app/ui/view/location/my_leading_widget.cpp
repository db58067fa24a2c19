/*
 * Stacks an icon and an optional caption between two equal stretches, which keep the pair centred
 * in a column of fixed width.
 */
#include "app/ui/view/location/my_leading_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/icons/icon_glyph.h"

MyLeadingWidget::MyLeadingWidget(const std::optional<QString>& title, char32_t icon, QWidget* parent)
    : QWidget(parent), icon_(icon) {
  setObjectName(QStringLiteral("leading"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->setSpacing(2);
  layout->addStretch();
  auto* glyph = new IconGlyph(icon, 40);
  glyph->setObjectName(QStringLiteral("leadingIcon"));
  layout->addWidget(glyph, 0, Qt::AlignHCenter);
  if (title) {
    auto* caption = new QLabel(*title);
    caption->setObjectName(QStringLiteral("leadingCaption"));
    QFont f = caption->font();
    f.setPointSize(10);
    caption->setFont(f);
    caption->setAlignment(Qt::AlignHCenter);
    layout->addWidget(caption, 0, Qt::AlignHCenter);
  }
  layout->addStretch();
  // Comes last because the size hint counts the children added above. A hint of 50 gives a width
  // of 64, a hint of 90 gives 90, so a long caption widens the column.
  setFixedWidth(std::max(64, sizeHint().width()));
}
