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
  QFrame* inner = DrillDownCard::raisedCard(&rows);
  auto* row = new QHBoxLayout;
  row->addWidget(new MyHighlightInfoWidget(QStringLiteral("info"), QStringLiteral("key")), 1);
  row->addStretch(1);
  row->addWidget(new MyHighlightInfoWidget(QStringLiteral("info"), QStringLiteral("key")), 1);
  rows->addLayout(row);
  auto* card = new DrillDownCard(new MyLeadingWidget(QStringLiteral("This is building title"), kShimmerBuildingIcon),
                                 new MyTitleWidget(QStringLiteral("This will be name of building")), inner);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ui::Shimmer(card));
  layout->addStretch();
}
