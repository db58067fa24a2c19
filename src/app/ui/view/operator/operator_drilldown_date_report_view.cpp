/*
 * Loads one day's rows through the operator report controller and shows them with a search and a
 * card or grid display. `fetchData` starts a detached coroutine, whose callback records the
 * outcome and calls `show`, which builds the rows view from the controller's model. `show` runs
 * again when the report area's look changes, without another load. Grid choice and search text are
 * kept in the controller, so each newly built rows view takes them up again.
 */
#include "app/ui/view/operator/operator_drilldown_date_report_view.h"

#include <algorithm>
#include <array>
#include <functional>

#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controller/operator/operator_report_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/view/location/location_data_grid_source.h"
#include "app/ui/view/operator/drill_down_title_bar.h"
#include "app/ui/widget/report_area.h"
#include "app/ui/widget/report_rows_view.h"
#include "helpers/string_functions.h"
#include "platform/platform.h"
#include "reactive/container.h"

namespace {

constexpr char32_t kDateRefreshIcon = 0xE5D5;
constexpr char32_t kDateCardIcon = 0xE8ED;
constexpr char32_t kDateGridIcon = 0xE3EC;

// The rows the search leaves, in order.
QList<boxstore::Map> dateShownRows(const LocationDataGridSource& source) {
  QList<boxstore::Map> shown;
  shown.reserve(source.rowCount());
  for (int i = 0; i < source.rowCount(); ++i) shown.append(source.rowAt(i));
  return shown;
}

// Takes its arguments by value, because the coroutine can still be running when its caller has
// returned. An exception derived from `std::exception` becomes `false`, so `finished` is called
// after a failed load as well and the loading display can end.
QCoro::Task<> dateLoad(std::shared_ptr<OperatorReportController> controller, bool useCache, QString date,
                       std::function<void(bool)> finished) {
  bool ok = false;
  try {
    co_await controller->loadDateData(useCache, std::move(date));
    ok = true;
  } catch (const std::exception&) {
    ok = false;  // shown as no records
  }
  finished(ok);
}

class OperatorDrillDownDateReportViewState : public SampleViewState {
 public:
  OperatorDrillDownDateReportViewState(QString date, QString title)
      : date_(std::move(date)),
        title_(std::move(title)),
        controller_(reactive::Container::instance().find<OperatorReportController>()) {}

  void initState() override {
    SampleViewState::initState();
    fetchData(true);
  }

  QWidget* build() override {
    // The widget is built once; later calls get the same one for as long as it lives, as the
    // guarded pointer turns null on deletion.
    if (root_) return root_;
    root_ = new QWidget;
    root_->setObjectName(QStringLiteral("operatorDateView"));
    auto* bar = new DrillDownTitleBar(title_);
    toggle_ = new QToolButton;
    toggle_->setObjectName(QStringLiteral("dateViewSwitch"));
    toggle_->setAutoRaise(true);
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle_->setIconSize(QSize(14, 14));
    QFont small = toggle_->font();
    small.setPixelSize(12);
    toggle_->setFont(small);
    auto* sync = ReportArea::actionButton("dateSync", kDateRefreshIcon, QStringLiteral("Sync with server"));
    bar->addAction(toggle_);
    bar->addAction(sync);
    area_ = new ReportArea;
    // A changed look redraws from the data already in the controller.
    QObject::connect(area_, &ReportArea::lookChanged, root_, [this] { show(); });
    auto* layout = new QVBoxLayout(root_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Set off from the screen behind the dialog.
    root_->setAutoFillBackground(true);
    root_->setBackgroundRole(QPalette::AlternateBase);
    layout->addWidget(bar);
    // The spare height is shared 15 to 1 with the stretch below: of 640 pixels, about 600 go to
    // the report area and 40 stay empty.
    layout->addWidget(area_, 15);
    layout->addStretch(1);
    QObject::connect(toggle_, &QToolButton::clicked, root_, [this] { toggleView(); });
    QObject::connect(sync, &QToolButton::clicked, root_, [this] { fetchData(false); });
    showSwitch();
    // Shows the result at once if the load has already ended; otherwise `show` returns and the
    // load's callback calls it later.
    show();
    return root_;
  }

  void dispose() override {
    controller_->searchText = QString();
    SampleViewState::dispose();
  }

 private:
  void fetchData(bool useCache) {
    // Numbers the load. If a sync starts load 2 while load 1 is running, the callback of load 1
    // finds `loads_` at 2 and returns, so an older result neither appears nor ends the loading
    // display.
    const int load = ++loads_;
    done_ = false;
    // `area_` is null until `build` has run, so a load started before that has no display to
    // change.
    if (area_) area_->showLoading();
    QPointer<QObject> self(this);
    // The state may be gone when the load ends (dialog closed): the callback checks first.
    startDetached(dateLoad(controller_, useCache, date_, [self, load, this](bool ok) {
      // The order matters: `loads_` is read through `this`, which is valid only while `self` is
      // not null.
      if (!self || load != loads_) return;
      ok_ = ok;
      done_ = true;
      show();
    }));
  }

  void toggleView() {
    // The controller's value changes first, as the switch and the rows are both set from it. With
    // no rows view yet, the choice is just stored and `show` applies it later.
    controller_->isGridView = !controller_->isGridView();
    showSwitch();
    if (rows_) rows_->setGridView(controller_->isGridView());
  }

  void showSwitch() {
    const bool grid = controller_->isGridView();
    // The text names the view in use, not the one a click brings.
    toggle_->setText(grid ? QStringLiteral("Grid View") : QStringLiteral("Card View"));
    toggle_->setIcon(IconFont::themedIcon(grid ? kDateGridIcon : kDateCardIcon));
  }

  void show() {
    // Besides the missing area before `build`, this keeps the loading display in place when the
    // look changes during a load.
    if (!area_ || !done_) return;
    const auto& day = controller_->reportDrillDownModel();
    // A failed load and a missing model end in the same display.
    if (!ok_ || !day) return area_->showNoRecords();
    // Each call makes a new rows view, with the title color read from the palette of that moment.
    rows_ = new ReportRowsView(OperatorDrillDownDateReportView::rowsRules(area_->palette().color(QPalette::Highlight)));
    rows_->setObjectName(QStringLiteral("dateRows"));
    rows_->setRows(day->tableDataUpdated);
    // The stored search and view are applied before the signal is connected below, so restoring
    // them is not written back to the controller as a new search.
    rows_->setSearchText(controller_->searchText());
    rows_->setGridView(controller_->isGridView());
    // The handlers share ownership of the controller and watch the rows view through a guarded
    // pointer, so they use nothing of this state object.
    const auto controller = controller_;
    const QPointer<ReportRowsView> rows = rows_;
    const auto shownRows = [controller, rows] {
      if (rows) controller->filteredData = dateShownRows(*rows->source());
    };
    QObject::connect(rows_, &ReportRowsView::searchTextChanged, rows_, [controller, shownRows](const QString& text) {
      controller->searchText = text;
      shownRows();
    });
    // Called once directly, since the restored search sent no signal to the handler: the
    // controller's filtered rows match the display from the start.
    shownRows();
    area_->showContent(rows_);
  }

  QString date_;
  QString title_;
  std::shared_ptr<OperatorReportController> controller_;
  QPointer<QWidget> root_;
  ReportArea* area_ = nullptr;
  QToolButton* toggle_ = nullptr;
  QPointer<ReportRowsView> rows_;
  int loads_ = 0;
  // False from the start of a load to its end; `ok_` tells the outcome only while this is true.
  bool done_ = false;
  bool ok_ = false;
};

}  // namespace

// The size is taken from the anchor's window once, here, so resizing that window later does not
// change the size hint.
OperatorDrillDownDateReportView::OperatorDrillDownDateReportView(QString date, QString title, QWidget* anchor,
                                                                 QWidget* parent)
    : SampleView(QStringLiteral("OperatorDrillDownDateReportView"), parent),
      date_(std::move(date)),
      title_(std::move(title)),
      preferred_(DrillDownTitleBar::preferredSize(anchor)) {}

QSize OperatorDrillDownDateReportView::sizeHint() const { return preferred_; }

// Keys are compared exactly, case included, so callers pass the raw row key and not its title-case
// label.
bool OperatorDrillDownDateReportView::isSubtitleKey(const QString& key) {
  static const std::array<QString, 9> kKeys = {QStringLiteral("begin_time"),      QStringLiteral("text"),
                                               QStringLiteral("location_name"),   QStringLiteral("datapoint_type"),
                                               QStringLiteral("event_name"),      QStringLiteral("device_name"),
                                               QStringLiteral("status_accepted"), QStringLiteral("status_completed"),
                                               QStringLiteral("status_ended")};
  return std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end();
}

std::unique_ptr<SampleViewState> OperatorDrillDownDateReportView::createState() {
  return std::make_unique<OperatorDrillDownDateReportViewState>(date_, title_);
}

ReportRowsView::Rules OperatorDrillDownDateReportView::rowsRules(const QColor& titleColor) {
  ReportRowsView::Rules rules;
  // Joins the first entry's key and text, so a first text of `Leak` ends the title as `: Leak`. A
  // key that is not text leaves the part before the colon without a name, and an empty row gets an
  // empty title.
  rules.title = [](const boxstore::Map& row, const QStringList& texts) {
    if (row.empty() || texts.isEmpty()) return QString();
    const auto& key = row.front().first;
    const QString name = key.kind() == boxstore::Value::Kind::Text ? key.toText() : QString();
    return convertToTitleCase(name) + QStringLiteral(": ") + texts.first();
  };
  rules.isSubtitleKey = &OperatorDrillDownDateReportView::isSubtitleKey;
  rules.inlineFields = true;
  const bool phone = platform::isPhone();
  rules.columns = phone ? 1 : 4;
  // A day's texts ("Pump inspection reported by the front desk") need about this much: a narrow
  // window takes fewer columns rather than cutting them.
  rules.minFieldWidth = 340;
  rules.subtitleRatioPortrait = 12;
  rules.subtitleRatioLandscape = phone ? 24 : 16;
  rules.bodyRatioPortrait = phone ? 14 : 12;
  rules.bodyRatioLandscape = phone ? 26 : 16;
  rules.bodyIndent = 16;
  rules.titleColor = titleColor;
  return rules;
}
