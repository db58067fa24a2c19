/*
 * Builds the dashboard page and redraws its parts whenever the controller's values change. The
 * constructor lays out the app bar with its year box; on a phone it then stops at a notice,
 * elsewhere it goes on to charts, filters, usage tables and a footer. Subscriptions carry no data
 * of their own into the widgets: each one calls a rebuild method or the logo's handler, and the
 * rebuild methods read the controller again. Input runs the other way, a chosen year being written
 * to the controller, which then refills the box. Slots and tables have to exist before anything
 * rebuilds them, so the body is built before its subscriptions are made.
 */
#include "app/ui/view/dashboard/dashboard_custom/dashboard_view.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTableWidget>
#include <QVBoxLayout>

#include <chart/view/chart_view.h>

#include "app/controller/dashboard/dashboard_controller.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/ui/resources/app_images.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/theme/mylocale.h"
#include "app/ui/theme/mytheme.h"
#include "app/ui/view/dashboard/dashboard_custom/filters_view.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/build_chart.h"
#include "app/ui/widget/chart_style.h"
#include "app/ui/widget/network_image.h"
#include "app/ui/widget/three_dot_animation.h"
#include "app/ui/widget/toggle_icon.h"
#include "helpers/string_functions.h"
#include "platform/platform.h"
#include "reactive/service_locator.h"

namespace {

QFrame* dashboardCard(const char* name) {
  auto* card = new QFrame;
  card->setObjectName(QLatin1String(name));
  card->setFrameShape(QFrame::Box);
  return card;
}

QFrame* dashboardDivider(QFrame::Shape shape = QFrame::HLine) {
  auto* line = new QFrame;
  line->setFrameShape(shape);
  line->setFrameShadow(QFrame::Plain);
  return line;
}

QLabel* dashboardHeading(const char* text) {
  auto* label = new QLabel(QLatin1String(text));
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  keepToLeadingEdge(*label);
  return label;
}

// Starts with no rows; fillUsageTable adds them. With rows of 30 px in a fixed height of 150 px,
// five are in view and the table scrolls for more.
QTableWidget* usageTable(const char* name) {
  auto* table = new QTableWidget(0, 2);
  table->setObjectName(QLatin1String(name));
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  // The value column is as wide as its longest "6470.0 kWh": a value never wraps inside its unit.
  table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  table->verticalHeader()->setDefaultSectionSize(30);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  table->setFrameShape(QFrame::NoFrame);
  table->setFixedHeight(150);
  QFont font = table->font();
  font.setPixelSize(12);
  table->setFont(font);
  return table;
}

// Replaces all rows with the given meters, in the order they are held. Null leaves the table
// empty, which is how rebuildTables clears old figures when a report is gone.
void fillUsageTable(QTableWidget* table, const MeterUsageData::MeterMap* meters) {
  table->setRowCount(0);
  if (!meters) return;
  table->setRowCount(int(meters->size()));
  for (int row = 0; row < meters->size(); ++row) {
    const auto& [name, data] = meters->at(row);
    auto* key = new QTableWidgetItem(convertToTitleCase(name));
    // A left-to-right mark keeps "6470.0 kWh" in that order on right-to-left pages.
    auto* value = new QTableWidgetItem(QChar(0x200E) + data.total + QLatin1Char(' ') + data.valueUnit);
    // AlignLeading follows the layout direction, so both columns start from the right on a
    // right-to-left page.
    for (auto* item : {key, value}) item->setTextAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    table->setItem(row, 0, key);
    table->setItem(row, 1, value);
  }
}

// The frame a chart panel shows while its report is none: no series, no title, a category x
// axis over a numeric y axis.
QWidget* emptyDashboardChart(const ChartContext& context) {
  chart::CartesianChart frame;
  frame.plotAreaBorderWidth = 0;
  frame.primaryXAxis = chart::Axis{chart::AxisKind::Category};
  frame.primaryYAxis = chart::Axis{chart::AxisKind::Numeric};
  frame.theme = chart_style::theme(context);
  frame.locale = context.numberLocale();
  // Made without a parent: the slot's layout takes it over in showInSlot and it is deleted with
  // the next rebuild.
  auto* view = new chart::ChartView;
  view->setObjectName(QStringLiteral("dashboardEmptyChart"));
  view->setChart(std::move(frame));
  return view;
}

}  // namespace

// Needs a controller, as it is used at once for the years. The order of the steps matters: the app
// bar exists before the year box is added to it, and the desktop body before the report
// subscriptions.
DashboardView::DashboardView(reactive::Page* page, std::shared_ptr<DashboardController> controller, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), theme_(reactive::ServiceLocator::instance().get<MyTheme>()) {
  setObjectName(QStringLiteral("dashboardView"));
  initAppImages();
  // One tooltip setting is kept for each slot and handed to buildChart on each rebuild, so these
  // choices are made once here.
  for (auto& tooltip : tooltips_) {
    tooltip.header = QString();
    tooltip.canShowMarker = false;
  }

  appBar_ = new AppBar(QLatin1String(kTitle), page, true);
  if (auto* title = appBar_->findChild<QLabel*>(QStringLiteral("appBarTitle"))) {
    QFont font = title->font();
    font.setPixelSize(16);
    title->setFont(font);
  }
  year_ = new QComboBox;
  year_->setObjectName(QStringLiteral("dashboardYear"));
  QFont yearFont = year_->font();
  yearFont.setPixelSize(12);
  year_->setFont(yearFont);
  appBar_->addAction(year_);
  // The box lists the years in the order of yearList, so the index picks the same entry in both.
  // Only a choice by the user emits activated; setCurrentIndex in rebuildYears does not, so
  // writing selectedYear here cannot go round in a loop.
  connect(year_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < controller_->yearList.size()) controller_->selectedYear = controller_->yearList.at(index);
  });
  // The list and the chosen year can change separately and in either order; each change refills
  // the box, so the marked entry fits both.
  controller_->yearList.subscribe(this, [this](const auto&) { rebuildYears(); });
  controller_->selectedYear.subscribe(this, [this](const auto&) { rebuildYears(); });
  rebuildYears();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  // The phone page ends here: no slots, tables or footer are made, and so none of the
  // subscriptions that would fill them.
  if (platform::isPhone()) {
    auto* notice = new QLabel(QLatin1String(kPhoneNotice));
    notice->setObjectName(QStringLiteral("dashboardPhoneNotice"));
    notice->setAlignment(Qt::AlignCenter);
    layout->addWidget(notice, 1);
    return;
  }
  layout->addWidget(buildDesktopBody(), 1);
  layout->addWidget(dashboardDivider());
  layout->addWidget(buildFooter());

  // The generic parameter lets reports of different types share one subscription. The slot is
  // captured by value because the callback runs long after this call has returned.
  const auto follow = [this](auto& member, Slot slot) {
    member.subscribe(this, [this, slot](const auto&) { rebuildSlot(slot); });
  };
  follow(controller_->annualEnergyReport, kAnnual);
  follow(controller_->threeYearReport1, kThreeYear1);
  follow(controller_->threeYearReport2, kThreeYear2);
  follow(controller_->threeYearReport3, kThreeYear3);
  follow(controller_->distributionEnergyReport, kDistributionEnergy);
  follow(controller_->distributionGeneralReport, kDistributionGeneral);
  controller_->metersPeriodReport.subscribe(this, [this](const auto&) { rebuildTables(); });
  // A chart takes its dark or light look from the context it was built with, so a theme change
  // needs new charts rather than a repaint.
  connect(theme_.get(), &MyTheme::changed, this, &DashboardView::rebuildCharts);
  rebuildCharts();
  rebuildTables();
}

DashboardView::~DashboardView() = default;

// Creates the chart slots and both usage tables, so it must run before rebuildCharts and
// rebuildTables. The three columns share the width 4 : 2 : 2, so of 800 px free for them the
// charts get 400 and the others 200 each, as far as their minimum widths allow.
QWidget* DashboardView::buildDesktopBody() {
  auto* body = new QWidget;
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(5, 5, 5, 5);

  auto* left = dashboardCard("dashboardChartsCard");
  auto* leftColumn = new QVBoxLayout(left);
  // Minimums in the same 3 : 2 shares, so the shares hold down to the height where the body scrolls.
  QWidget* annual = makeSlot(kAnnual, "dashboardAnnual");
  // Multiplied before it is halved: in whole numbers 3 / 2 on its own would be 1 and the 3 : 2
  // share would be lost.
  annual->setMinimumHeight(kThreeYearMinHeight * 3 / 2);
  leftColumn->addWidget(annual, 3);
  for (const auto& [slot, name] :
       {std::pair{kThreeYear1, "dashboardThreeYear1"}, std::pair{kThreeYear2, "dashboardThreeYear2"},
        std::pair{kThreeYear3, "dashboardThreeYear3"}}) {
    leftColumn->addWidget(dashboardDivider());
    QWidget* threeYear = makeSlot(slot, name);
    threeYear->setMinimumHeight(kThreeYearMinHeight);
    // With the annual chart's 3 the shares add up to 9: of 900 px left beside the dividers, the
    // annual chart gets 300 and each of these 200.
    leftColumn->addWidget(threeYear, 2);
  }

  auto* middle = new QWidget;
  auto* middleColumn = new QVBoxLayout(middle);
  middleColumn->setContentsMargins(0, 0, 0, 0);
  for (const auto& [slot, name] : {std::pair{kDistributionEnergy, "dashboardDistributionEnergy"},
                                   std::pair{kDistributionGeneral, "dashboardDistributionGeneral"}}) {
    auto* card = dashboardCard("dashboardDistributionCard");
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->addWidget(makeSlot(slot, name));
    middleColumn->addWidget(card, 2);
  }
  // A fifth of the free height stays empty below the two cards, whose stretches are 2 each.
  middleColumn->addStretch(1);

  auto* right = new QWidget;
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->addWidget(new DashboardFilters(controller_));
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("dashboardUsageCard"));
  scroll->setWidgetResizable(true);
  auto* usage = new QWidget;
  auto* usageColumn = new QVBoxLayout(usage);
  totalUsage_ = usageTable("dashboardTotalUsage");
  totalUsageByArea_ = usageTable("dashboardTotalUsageByArea");
  auto* usageHeading = dashboardHeading("Total Usage :");
  usageHeading->setObjectName(QStringLiteral("dashboardTotalUsageHeading"));
  usageColumn->addWidget(usageHeading);
  usageColumn->addWidget(totalUsage_);
  usageColumn->addWidget(dashboardDivider());
  usageColumn->addWidget(dashboardHeading("Total Usage By Area :"));
  usageColumn->addWidget(totalUsageByArea_);
  usageColumn->addStretch(1);
  scroll->setWidget(usage);
  rightColumn->addWidget(scroll, 1);

  row->addWidget(left, 4);
  row->addWidget(middle, 2);
  row->addWidget(right, 2);

  // The body grows with the page and scrolls only once the page is smaller than the body's minimum
  // size.
  auto* page = new QScrollArea;
  page->setObjectName(QStringLiteral("dashboardBodyScroll"));
  page->setWidgetResizable(true);
  page->setFrameShape(QFrame::NoFrame);
  page->setWidget(body);
  return page;
}

QWidget* DashboardView::buildFooter() {
  auto* footer = new QWidget;
  footer->setObjectName(QStringLiteral("dashboardFooter"));
  footer->setFixedHeight(35);
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(10, 0, 10, 0);

  auto* logoBox = new QWidget;
  logoBox->setFixedWidth(160);
  auto* logoStack = new QStackedLayout(logoBox);
  auto* busy = new ThreeDotAnimation;
  busy->setObjectName(QStringLiteral("dashboardLogoLoading"));
  auto* logo = new NetworkImage;
  logo->setObjectName(QStringLiteral("dashboardLogo"));
  logo->setFixedHeight(30);
  logo->setOpacity(0.9);
  logo->setShowsErrorIcon(true);
  logo->setLegibleOn(QPalette::Window);
  logoStack->addWidget(busy);
  logoStack->addWidget(logo);
  // An empty address shows the loading dots, any other the logo. The comparison keeps an unchanged
  // address from being set again when the value is reported once more.
  const auto followLogo = [logoStack, busy, logo](const QString& url) {
    if (url.isEmpty()) return logoStack->setCurrentWidget(busy);
    if (logo->url() != url) logo->setUrl(url);
    logoStack->setCurrentWidget(logo);
  };
  // Called once by hand for the address the controller already holds, then again on each change.
  followLogo(controller_->logoUrl());
  controller_->logoUrl.subscribe(this, followLogo);

  size_ = new QLabel;
  size_->setObjectName(QStringLiteral("dashboardWindowSize"));
  // Unset, the flag reads as the theme's own default, so the icon matches the theme shown.
  auto* toggle = new ToggleIcon(QLatin1String(MyTheme::kDarkModeKey), MyTheme::kDefaultDarkMode,
                                [theme = theme_](bool value, boxstore::Box&) { theme->switchTheme(value); });
  toggle->setObjectName(QStringLiteral("dashboardThemeToggle"));
  auto* maker = new QLabel;
  maker->setObjectName(QStringLiteral("dashboardMakerLogo"));
  maker->setPixmap(appImage(QStringLiteral(":/images/harrowfield.png"))
                       .scaled(200, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // The picture keeps its proportions within 200 by 100, so one of 400 by 100 becomes 200 by 50.
  // The label is lower than that limit and must not stretch its contents, or the logo would be
  // squeezed.
  maker->setFixedSize(200, 35);
  maker->setScaledContents(false);
  maker->setAlignment(Qt::AlignCenter);

  row->addWidget(logoBox);
  row->addStretch(1);
  row->addWidget(size_);
  row->addWidget(new QLabel(QStringLiteral("|")));
  row->addWidget(toggle);
  row->addWidget(new QLabel(QStringLiteral("|")));
  row->addWidget(maker);
  return footer;
}

// Registers the frame's layout under its slot. This has to happen before showInSlot is called for
// that slot, as it uses the layout without a check.
QWidget* DashboardView::makeSlot(Slot slot, const char* name) {
  auto* frame = new QWidget;
  frame->setObjectName(QLatin1String(name));
  slots_[slot] = new QVBoxLayout(frame);
  slots_[slot]->setContentsMargins(0, 0, 0, 0);
  return frame;
}

// Takes over the content and deletes what the slot showed before; null just empties it. The old
// chart is deleted at once, so this must not be called from inside one of that chart's own event
// handlers.
void DashboardView::showInSlot(Slot slot, QWidget* content) {
  QVBoxLayout* layout = slots_[slot];
  // takeAt hands over only the layout item and leaves its widget alive, so both are deleted here.
  // It returns null once the layout is empty, which ends the loop.
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (content) layout->addWidget(content);
}

// Read afresh for each rebuild, so a new chart gets the current language and theme. Without a
// registered locale the charts use English.
ChartContext DashboardView::chartContext() const {
  const auto locale = reactive::ServiceLocator::instance().get<MyLocale>();
  return ChartContext::make(locale ? MyLocale::codeFor(locale->languageName()) : QStringLiteral("en"),
                            theme_->isDarkMode());
}

void DashboardView::rebuildSlot(Slot slot) {
  const ChartContext context = chartContext();
  // No report, or one without chart data, still draws the empty axes. Sample data is optional:
  // without it the chart is built with no points passed in.
  const auto cartesian = [&](const auto& report) -> QWidget* {
    if (!report || report->chartData.isEmpty()) return emptyDashboardChart(context);
    ChartPoints points;
    if (!report->chartSampleData.isEmpty()) points = report->chartSampleData.first();
    return buildChart(tooltips_[slot], report->chartData.first(), points, context, ChartKey());
  };
  // Without a report the slot stays blank, as a circular chart has no axes to show as a frame.
  const auto circular = [&](const auto& report) -> QWidget* {
    if (!report) return nullptr;
    return buildChart(tooltips_[slot], report->chartData.first(), ChartPoints{}, context, ChartKey());
  };
  switch (slot) {
    case kAnnual: return showInSlot(slot, cartesian(controller_->annualEnergyReport()));
    case kThreeYear1: return showInSlot(slot, cartesian(controller_->threeYearReport1()));
    case kThreeYear2: return showInSlot(slot, cartesian(controller_->threeYearReport2()));
    case kThreeYear3: return showInSlot(slot, cartesian(controller_->threeYearReport3()));
    case kDistributionEnergy: return showInSlot(slot, circular(controller_->distributionEnergyReport()));
    case kDistributionGeneral: return showInSlot(slot, circular(controller_->distributionGeneralReport()));
    // The number of slots rather than a slot, so there is nothing to show for it.
    case kSlotCount: break;
  }
}

// Counts from 0 and casts, so the slot values must run without gaps up to kSlotCount.
void DashboardView::rebuildCharts() {
  for (int slot = 0; slot < kSlotCount; ++slot) rebuildSlot(Slot(slot));
}

// Refills the box and marks the year whose id equals the selected one; if several match, the last
// is marked. A year without an id is still added, as an empty entry, to keep the box's indexes
// equal to those of yearList.
void DashboardView::rebuildYears() {
  const QSignalBlocker blocker(year_);
  year_->clear();
  int current = -1;
  const auto& years = controller_->yearList();
  for (int i = 0; i < years.size(); ++i) {
    year_->addItem(years.at(i).id.value_or(QString()));
    if (years.at(i).id == controller_->selectedYear().id) current = i;
  }
  // Needed also when nothing matched: adding the first item to an empty box selects it, and -1
  // takes that selection away again.
  year_->setCurrentIndex(current);
}

void DashboardView::rebuildTables() {
  const auto& report = controller_->metersPeriodReport();
  fillUsageTable(totalUsage_, report && !report->totalUsage.isEmpty() ? &report->totalUsage.first() : nullptr);
  fillUsageTable(totalUsageByArea_,
                 report && !report->totalUsageByArea.isEmpty() ? &report->totalUsageByArea.first() : nullptr);
}

// One decimal each, so 1280 by 720 reads "1280.0 * 720.0".
QString DashboardView::sizeText(const QSize& size) {
  return QStringLiteral("%1 * %2").arg(double(size.width()), 0, 'f', 1).arg(double(size.height()), 0, 'f', 1);
}

void DashboardView::updateSizeText() {
  if (size_) size_->setText(sizeText(window()->size()));
}

// The top-level window is certain only once the view is shown, and it can be another one after the
// view has moved. The filter then moves along, so that resizes of the former window are no longer
// followed.
void DashboardView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (watchedWindow_ != window()) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window();
    watchedWindow_->installEventFilter(this);
  }
  updateSizeText();
}

bool DashboardView::eventFilter(QObject* watched, QEvent* event) {
  // The window already has its new size when this event arrives, so reading it here is not one
  // step behind. The event is only observed and goes on to the window.
  if (watched == watchedWindow_ && event->type() == QEvent::Resize) updateSizeText();
  return QWidget::eventFilter(watched, event);
}
