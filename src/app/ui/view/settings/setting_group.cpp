/*
 * Builds the title and the card of a settings group, both left for the caller to place.
 */
#include "app/ui/view/settings/setting_group.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/view/settings/gradient_card.h"

QLabel* SettingGroup::title(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("groupTitle"));
  label->setProperty("accent", true);
  // AlignTrailing follows the layout direction: right in a left-to-right page, left in a
  // right-to-left one.
  label->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
  label->setContentsMargins(16, 8, 16, 0);
  return label;
}

GradientCard* SettingGroup::card(const QString& name, const QList<QWidget*>& rows) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(0);
  for (QWidget* row : rows) column->addWidget(row);
  // The card takes over content and the rows in it, but has no parent itself until the caller
  // gives it one.
  auto* group = new GradientCard(content);
  group->setObjectName(name);
  return group;
}
