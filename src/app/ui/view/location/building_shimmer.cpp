/*
 * Lays out four fixed texts as a two-by-two grid and wraps it in ui::Shimmer, held at the top
 * centre with the spare height left below.
 */
#include "app/ui/view/location/building_shimmer.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/shimmer.h"

BuildingShimmer::BuildingShimmer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("buildingShimmer"));
  auto* table = new QWidget;
  auto* grid = new QGridLayout(table);
  const QString cells[2][2] = {
      {QStringLiteral("Property"), QStringLiteral("Value")},
      {QStringLiteral("Field 1"),
       QStringLiteral("This is long text to show as shimmer while fetching data from server.")}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      auto* label = new QLabel(cells[r][c]);
      label->setWordWrap(true);
      QFont f = label->font();
      // Row 0 holds the headings, so only it is bold. Labels wrap, which keeps the long text in
      // row 1 from forcing the column wide.
      f.setBold(r == 0);
      label->setFont(f);
      grid->addWidget(label, r, c, Qt::AlignTop);
    }
  grid->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new ui::Shimmer(table), 0, Qt::AlignHCenter | Qt::AlignTop);
  layout->addStretch();
}
