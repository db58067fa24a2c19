#include "app/ui/view/alert/load_full_notification_alert_view.h"

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QLocale>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controller/alert/load_full_notification_alert_controller.h"
#include "app/controller/shared/route_arguments.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/ui/view/settings/sheet_overlay.h"
#include "app/ui/widget/build_chart.h"
#include "app/ui/widget/corner_button_area.h"
#include "app/ui/widget/safe_html_document.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "reactive/status_panel.h"

namespace {

QTextBrowser* fullAlertHtml(const QString& html) {
  auto* text = new QTextBrowser;
  auto* document = new SafeHtmlDocument(text);
  QFont font = document->defaultFont();
  font.setPixelSize(12);
  document->setDefaultFont(font);
  text->setDocument(document);
  document->setServerHtml(html);
  text->setFrameShape(QFrame::NoFrame);
  text->setOpenLinks(false);
  return text;
}

}  // namespace

LoadFullNotificationAlertView::LoadFullNotificationAlertView(qint64 notificationAlertId, QWidget* parent)
    : reactive::Page(parent),
      controller_(findWithArguments<LoadFullNotificationAlertController>(
          {{QStringLiteral("notification_alert_id"), notificationAlertId}})),
      panel_(new reactive::StatusPanel) {
  setObjectName(QLatin1String(kRouteName));
  ownController<LoadFullNotificationAlertController>();
  // The close button stands over whatever the load shows: an alert that fails to load, or loads
  // for long, can still be left.
  auto* corner = new CornerButtonArea;
  auto* inCorner = new QVBoxLayout(corner);
  inCorner->setContentsMargins(0, 0, 0, 0);
  inCorner->addWidget(panel_);
  close_ = corner->addCornerButton("fullAlertClose", 0xE5C9, QStringLiteral("Close this view"), 0);
  connect(close_, &QToolButton::clicked, this, [] {
    if (reactive::Navigator* navigator = appNavigator()) navigator->back();
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(corner);
  controller_->status.subscribe(this, [this](const LoadStatus&) { refresh(); });
  refresh();
}

void LoadFullNotificationAlertView::refresh() {
  const LoadStatus status = controller_->status();
  using Kind = LoadStatus::Kind;
  if (status.kind != Kind::success) {
    panel_->showStatus(status.kind == Kind::loading ? reactive::StatusKind::Loading
                       : status.kind == Kind::empty ? reactive::StatusKind::Empty
                                                    : reactive::StatusKind::Error,
                       status.message);
    return;
  }
  const auto alert = controller_->alert();
  auto* area = new CornerButtonArea;
  auto* column = new QVBoxLayout(area);
  if (alert && !alert->chartData.isEmpty()) {
    chart::TooltipBehavior tooltip;
    tooltip.enable = true;
    tooltip.header = QString();
    tooltip.canShowMarker = false;
    ChartPoints points;
    if (!alert->chartSampleData.isEmpty()) points = alert->chartSampleData.first();
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    column->addWidget(buildChart(tooltip, alert->chartData.first(), points,
                                 ChartContext::make(QLocale().name().left(2), dark), chartKey_, false, std::nullopt,
                                 alert->notificationAlertId));
  }
  info_ = area->addCornerButton("fullAlertInfo", 0xE88E, QStringLiteral("More information on this"), 35);
  share_ = area->addCornerButton("fullAlertShare", 0xE80D, QStringLiteral("Share this view"), 70);
  connect(info_, &QToolButton::clicked, this, [this] { showInformation(); });
  connect(share_, &QToolButton::clicked, this, [this] { share(); });
  panel_->setContent(area);
  panel_->showStatus(reactive::StatusKind::Success);
}

QWidget* LoadFullNotificationAlertView::showInformation() {
  const auto alert = controller_->alert();
  if (!alert) return nullptr;
  // Closed by a tap beside it or Esc, as the report view's is.
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  return SheetOverlay::information(*this, QStringLiteral("fullAlertInformation"),
                                   {fullAlertHtml(alert->alertText), line, fullAlertHtml(alert->alertContent)}, 480);
}

bool LoadFullNotificationAlertView::share() {
  // Gauges, pies and HTML render too; an empty capture shares nothing.
  const QByteArray png = chartKey_.capturePng();
  const QScreen* screen = this->screen();
  return controller_->shareChartFile(png, screen ? screen->size() : size());
}
