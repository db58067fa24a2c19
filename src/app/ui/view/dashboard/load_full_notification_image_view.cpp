/*
 * Fills a page from the controller's load status. Each status change clears built_ and calls
 * refresh(), which shows a loading, empty or error panel, or builds the charts or the picture once
 * and hands them to the panel. A resize that turns the page between portrait and landscape takes
 * the same path. buildCharts() leaves one key per chart in chartKeys_, and share() later reads
 * these keys to capture the charts; without keys it shares the record's files instead.
 */
#include "app/ui/view/dashboard/load_full_notification_image_view.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controller/dashboard/load_full_notification_image_controller.h"
#include "app/controller/shared/route_arguments.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/view/settings/sheet_overlay.h"
#include "app/ui/widget/build_chart.h"
#include "app/ui/widget/corner_button_area.h"
#include "app/ui/widget/decoded_photo.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "reactive/status_panel.h"

namespace {

QLabel* fullImageText(const QString& text, int size, bool bold) {
  auto* label = new QLabel(text);
  // Names come from data, so any markup in them is shown as typed instead of being rendered.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPixelSize(size);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

}  // namespace

LoadFullNotificationImageView::LoadFullNotificationImageView(qint64 userNotificationId, QWidget* parent)
    : reactive::Page(parent),
      controller_(findWithArguments<LoadFullNotificationImageController>(
          {{QStringLiteral("user_notification_id"), userNotificationId}})),
      panel_(new reactive::StatusPanel) {
  setObjectName(QLatin1String(kRouteName));
  ownController<LoadFullNotificationImageController>();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel_);
  // Clearing built_ first lets a second success replace the content; otherwise refresh() would
  // return early.
  controller_->status.subscribe(this, [this](const LoadStatus&) {
    built_ = false;
    refresh();
  });
  refresh();
}

// A record without charts passes the loop and gives true, which is the picture case.
bool LoadFullNotificationImageView::canShare(const LoadFullNotificationImageModel& record) {
  if (record.chartData.size() > 1) return false;
  for (const auto& payload : record.chartData) {
    const auto group = payload->basicWidgetGroupId;
    if (group == BasicWidgetGroupId::group1 || group == BasicWidgetGroupId::group2 ||
        group == BasicWidgetGroupId::group7)
      return false;
  }
  return true;
}

void LoadFullNotificationImageView::resizeEvent(QResizeEvent* event) {
  reactive::Page::resizeEvent(event);
  const bool portrait = height() > width();
  // The strict comparison counts a square as landscape. Going from 800x600 to 700x600 changes
  // nothing, while going on to 500x600 rebuilds. portrait_ is not updated here, because refresh()
  // records it when it builds.
  if (portrait != portrait_ && controller_->status().kind == LoadStatus::Kind::success) {
    built_ = false;
    refresh();
  }
}

void LoadFullNotificationImageView::refresh() {
  const LoadStatus status = controller_->status();
  using Kind = LoadStatus::Kind;
  // These states leave built_ and the content made earlier alone. A kind other than loading or
  // empty is shown as an error.
  if (status.kind != Kind::success) {
    panel_->showStatus(status.kind == Kind::loading ? reactive::StatusKind::Loading
                       : status.kind == Kind::empty ? reactive::StatusKind::Empty
                                                    : reactive::StatusKind::Error,
                       status.message);
    return;
  }
  if (built_) return;
  built_ = true;
  // Has to be set before buildCharts(), which reads it, and it is what resizeEvent() compares with
  // later.
  portrait_ = height() > width();
  const LoadFullNotificationImageModel& record = *controller_->fullImage();
  const QScreen* screen = this->screen();
  // Photo and frame heights derive from this value. With the fallback of 800, a portrait photo
  // gets 600 and a portrait chart frame 400.
  const int screenHeight = screen ? screen->availableGeometry().height() : 800;
  auto* area = new CornerButtonArea;
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);
  // Keys of the previous build would otherwise be captured too, and share() takes an empty list as
  // the sign that a picture is shown.
  chartKeys_.clear();
  // A record marked as chart data but without payloads falls through to the picture.
  if (record.isChartData && !record.chartData.isEmpty()) {
    column->addWidget(buildCharts(record, screenHeight));
  } else {
    QWidget* photo = decodedPhoto(record.image, "fullImagePhoto", "fullImageRefused");
    if (portrait_) {
      column->addWidget(fullImageText(record.typeName, 14, false));
      column->addWidget(fullImageText(record.notificationName, 15, true));
      // The lower bound matters on screens less than 300 high, where the subtraction would give
      // under 100 or even a negative height.
      photo->setFixedHeight(std::max(100, screenHeight - 200));
    }
    column->addWidget(photo, 1);
  }
  auto* close = area->addCornerButton("fullImageClose", 0xE5C9, QStringLiteral("Close this view"), 0);
  info_ = area->addCornerButton("fullImageInfo", 0xE88E, QStringLiteral("More information on this"), 35);
  // Assigned in both cases, so a rebuild never keeps the button of an earlier build.
  share_ = canShare(record) ? area->addCornerButton("fullImageShare", 0xE80D, QStringLiteral("Share this view"), 70)
                            : nullptr;
  connect(close, &QToolButton::clicked, this, [] {
    if (reactive::Navigator* navigator = appNavigator()) navigator->back();
  });
  connect(info_, &QToolButton::clicked, this, [this] { showInformation(); });
  if (share_) connect(share_, &QToolButton::clicked, this, &LoadFullNotificationImageView::share);
  panel_->setContent(area);
  panel_->showStatus(reactive::StatusKind::Success);
}

// Appends one key per payload in payload order, so share() joins the captures in that order.
// refresh() must have cleared the keys and set portrait_ before.
QWidget* LoadFullNotificationImageView::buildCharts(const LoadFullNotificationImageModel& record, int screenHeight) {
  // Lightness runs from 0 to 255, so the window counts as dark in the lower half: a grey of 32 is
  // dark, white at 255 is not.
  const bool dark = palette().color(QPalette::Window).lightness() < 128;
  // The first two letters of the locale name are the language: en_US gives en.
  const ChartContext context = ChartContext::make(QLocale().name().left(2), dark);
  const bool framed = record.chartData.size() > 1;
  auto* charts = new QWidget;
  auto* chartColumn = new QVBoxLayout(charts);
  for (int i = 0; i < record.chartData.size(); ++i) {
    chart::TooltipBehavior tooltip;
    tooltip.enable = true;
    tooltip.header = QString();
    tooltip.canShowMarker = false;
    ChartPoints points;
    // The sample list may be shorter than the payload list; a chart beyond its end gets empty
    // points.
    if (i < record.chartSampleData.size()) points = record.chartSampleData.at(i);
    chartKeys_.append(ChartKey());
    QWidget* chart = buildChart(tooltip, record.chartData.at(i), points, context, chartKeys_.last(), true);
    chart->setObjectName(QStringLiteral("chart_%1").arg(i));
    if (!framed) {
      chartColumn->addWidget(chart);
      continue;
    }
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("chartFrame"));
    // The selector limits the border to the frame; a bare rule would also apply to the widgets
    // inside it.
    frame->setStyleSheet(QStringLiteral("#chartFrame { border: 1px solid palette(window-text); }"));
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(10, 10, 10, 10);
    inner->addWidget(chart);
    if (portrait_) frame->setFixedHeight(screenHeight / 2);
    chartColumn->addWidget(frame);
    chartColumn->setContentsMargins(10, 10, 10, 10);
  }
  if (!framed) return charts;
  auto* scroll = new QScrollArea;
  // Lets the charts follow the viewport's width instead of staying at their own size.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(charts);
  return scroll;
}

QWidget* LoadFullNotificationImageView::showInformation() {
  const auto& record = controller_->fullImage();
  if (!record) return nullptr;
  QList<QWidget*> lines;
  for (const QString& line : {record->notificationName, record->typeName}) {
    auto* label = fullImageText(line, 12, false);
    // At the page's start, also for a Latin name on an Arabic page.
    keepToLeadingEdge(*label);
    lines.append(label);
  }
  return SheetOverlay::information(*this, QStringLiteral("fullImageInformation"), lines, 280);
}

void LoadFullNotificationImageView::share() {
  const auto& record = controller_->fullImage();
  if (!record) return;
  const QScreen* screen = this->screen();
  const QSize screenSize = screen ? screen->size() : size();
  // The test for keys sends a record marked as chart data, but shown as a picture, to the file
  // sharing below.
  if (record->isChartData && !chartKeys_.isEmpty()) {
    QByteArray png;
    // The share button exists only for at most one payload, so from there this loop runs once.
    for (const ChartKey& key : chartKeys_) png += key.capturePng();
    controller_->shareChartFile(png, screenSize);
    return;
  }
  // The lambda captures nothing on purpose: its closure is a temporary that is gone after this
  // statement, while coroutine parameters are kept in the coroutine's own frame. The controller,
  // the model copy and the anchor therefore last until the sharing ends, even if the page is
  // closed meanwhile. The anchor is the page's rectangle in global coordinates.
  startDetached([](std::shared_ptr<LoadFullNotificationImageController> controller,
                   LoadFullNotificationImageModel model, QRect anchor) -> QCoro::Task<> {
    co_await controller->shareFiles(std::move(model), anchor);
  }(controller_, *record, QRect(mapToGlobal(QPoint(0, 0)), size())));
}
