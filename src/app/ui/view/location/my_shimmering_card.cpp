/*
 * Assembles a sample card from the same building blocks as the real ones, filled with fixed texts
 * that give the shapes their size, then puts it under a shimmer. The room and tower dialogs set it
 * as their placeholder before their request starts.
 */
#include "app/ui/view/location/my_shimmering_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/ui/view/location/drill_down_card.h"
#include "app/ui/view/location/my_highlight_info_widget.h"
#include "app/ui/view/location/my_leading_widget.h"
#include "app/ui/view/location/my_title_widget.h"
#include "ui/shimmer.h"

namespace {
constexpr char32_t kShimmerBuildingIcon = 0xEA40;  // apartment
}

MyShimmeringCard::MyShimmeringCard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("myShimmeringCard"));
  QVBoxLayout* rows = nullptr;
  // raisedCard returns the frame and hands back, through the pointer, the layout that takes its
  // rows.
  QFrame* inner = DrillDownCard::raisedCard(&rows);
  auto* row = new QHBoxLayout;
  // Two tiles and the gap between them have equal stretch, so each takes about a third of the row.
  row->addWidget(new MyHighlightInfoWidget(QStringLiteral("info"), QStringLiteral("key")), 1);
  row->addStretch(1);
  row->addWidget(new MyHighlightInfoWidget(QStringLiteral("info"), QStringLiteral("key")), 1);
  rows->addLayout(row);
  auto* card = new DrillDownCard(new MyLeadingWidget(QStringLiteral("This is building title"), kShimmerBuildingIcon),
                                 new MyTitleWidget(QStringLiteral("This will be name of building")), inner);
  // Only the shapes shimmer: the card and its inner card keep no background of their own.
  card->setStyleSheet(
      QStringLiteral("DrillDownCard { background: transparent; border: 1px solid #E2E2E2; border-radius: 12px; }"));
  inner->setStyleSheet(
      QStringLiteral("#raisedCard { background: transparent; border: 1px solid #E0E0E0; border-radius: 10px; }"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ui::Shimmer(card));
  // Takes up the spare height, so the card stays at the top instead of growing with the dialog.
  layout->addStretch();
}
