/*
 * Lays out one alert as a column of widgets, once, in the constructor, and answers clicks on its
 * buttons by pushing pages on the app's navigator. The alert is shared and const: the build
 * helpers read it to choose the rows, and the click handlers read it again for the ids and texts
 * they pass on. The wide-screen flag decides whether there is a Close button, how tall the chart
 * is and whether opening the full-screen chart first asks for the sheet to close. The chart key
 * links the chart built here to the picture a new ticket takes along. Without a navigator no page
 * opens.
 */
#include "app/ui/view/notification/user_alert_card.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controller/location/monthly_power_usage/monthly_power_usage_controller.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/model/tickets/ticket_add_arguments.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/widget/build_chart.h"
#include "app/ui/widget/safe_html_document.h"
#include "helpers/functions.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "reactive/container.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"

namespace {

constexpr char32_t kCardSummaryIcon = 0xF071;        // summarize
constexpr char32_t kCardNewFolderIcon = 0xE2CC;      // create_new_folder
constexpr char32_t kCardCloseIcon = 0xE5CD;          // close
constexpr char32_t kCardEyeIcon = 0xE8F4;            // visibility
constexpr char32_t kCardCreditCardOffIcon = 0xE4F4;  // credit_card_off

// The line has no parent yet; the layout it is added to hands it to the card, which then owns it.
QFrame* alertCardDivider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setStyleSheet(QStringLiteral("color: palette(mid);"));
  return line;
}

// An empty text gives an icon-only button, as for Close; otherwise the text stands beside the
// icon. `textSize` is in pixels, not points.
QToolButton* alertCardAction(const char* name, char32_t icon, const QString& text, int textSize,
                             const QString& tip = {}) {
  auto* button = new QToolButton;
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setIcon(IconFont::themedIcon(icon, QPalette::Highlight));
  button->setText(text);
  button->setToolTip(tip);
  button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
  QFont font = button->font();
  font.setPixelSize(textSize);
  button->setFont(font);
  return button;
}

// Plain text is set explicitly because a QLabel otherwise detects rich text by itself, and markup
// in an alert's field would be rendered instead of shown as typed.
QLabel* alertCardText(const char* name, const QString& text, Qt::Alignment edge, bool wrap = true) {
  auto* label = new QLabel(text);
  label->setObjectName(QLatin1String(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(wrap);
  label->setAlignment(edge | Qt::AlignTop);
  return label;
}

// Lightness runs from 0 to 255, so a window colour of 127 counts as dark and 128 as light.
bool paletteIsDark(const QWidget& widget) { return widget.palette().color(QPalette::Window).lightness() < 128; }

}  // namespace

// Id 0 gives an empty string, on which the constructor leaves the line out. Id 1 gives the WG
// line, and any other id, such as 2, the API line.
QString UserAlertCard::dataSourceText(qint64 serverId) {
  if (serverId == 0) return {};
  return serverId == 1 ? QStringLiteral("Data Source : WG") : QStringLiteral("Data Source : API");
}

// `alert` must not be null: it is dereferenced at once and in the click handlers. It is moved into
// the member, so the body has to read `alert_`; the parameter is empty by then.
UserAlertCard::UserAlertCard(std::shared_ptr<const UserAlertNotificationListModel> alert, bool isWideScreen,
                             QWidget* parent)
    : QWidget(parent), alert_(std::move(alert)), isWideScreen_(isWideScreen) {
  setObjectName(QStringLiteral("userAlertCard"));
  const UserAlertNotificationListModel& a = *alert_;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 12, 8);
  column->setSpacing(6);

  column->addLayout(buildActions());

  addChart(column);

  column->addWidget(buildAlertText());

  column->addWidget(alertCardDivider());
  auto* deviceRow = new QHBoxLayout;
  // The stretch of 1 gives the device text the spare width, where it may wrap, while the source
  // lines opposite are not wrapped.
  deviceRow->addWidget(alertCardText("alertDevice", a.datapointType + QStringLiteral(" Device"), leadingEdge(*this)), 1,
                       Qt::AlignTop);
  auto* sourceColumn = new QVBoxLayout;
  auto* source = alertCardText("alertSource", a.alertSource, trailingEdge(*this), false);
  sourceColumn->addWidget(source);
  if (const QString line = dataSourceText(a.serverId); !line.isEmpty()) {
    auto* dataSource = alertCardText("alertDataSource", line, trailingEdge(*this), false);
    sourceColumn->addWidget(dataSource);
  }
  deviceRow->addLayout(sourceColumn);
  column->addLayout(deviceRow);

  column->addWidget(alertCardDivider());
  column->addSpacing(10);
  auto* content = alertCardText("alertContent", replaceString(a.alertContent), leadingEdge(*this));
  content->setForegroundRole(QPalette::PlaceholderText);
  column->addWidget(content);
  column->addSpacing(20);
  column->addWidget(alertCardText("alertLocation", a.locationName, leadingEdge(*this)));
  column->addWidget(alertCardDivider());
  column->addSpacing(10);

  column->addLayout(buildAttachments());
  column->addWidget(alertCardDivider());
  // Takes up the height left over in a tall pane, so the rows above stay together at the top.
  column->addStretch(1);
}

// View Report at the start; Create Ticket and, in a sheet, Close at the end: as the alert and the
// screen allow.
QHBoxLayout* UserAlertCard::buildActions() {
  const UserAlertNotificationListModel& a = *alert_;
  auto* actions = new QHBoxLayout;
  if (a.notificationType == 2) {
    auto* report = alertCardAction("alertViewReport", kCardSummaryIcon, QStringLiteral("View Report"), 12);
    connect(report, &QToolButton::clicked, this, &UserAlertCard::viewReport);
    actions->addWidget(report, 0, Qt::AlignBottom);
  }
  // The stretch is added even without View Report, so the buttons after it stay at the end of the
  // row.
  actions->addStretch(1);
  if (a.isTicket) {
    auto* ticket = alertCardAction("alertCreateTicket", kCardNewFolderIcon, QStringLiteral("Create Ticket"), 12);
    connect(ticket, &QToolButton::clicked, this, &UserAlertCard::createTicket);
    actions->addWidget(ticket, 0, Qt::AlignBottom);
  }
  // The card only emits the request; closing the sheet is up to whoever is connected to the
  // signal.
  if (!isWideScreen_) {
    auto* close = alertCardAction("alertClose", kCardCloseIcon, {}, 12, QStringLiteral("Close this sheet"));
    connect(close, &QToolButton::clicked, this, &UserAlertCard::closeRequested);
    // Create Ticket keeps to the row's end beside Close, where the pane without Close has it too.
    actions->addWidget(close, 0, Qt::AlignBottom);
  }
  return actions;
}

// The alert's chart with its View button, where it has one.
void UserAlertCard::addChart(QVBoxLayout* column) {
  const UserAlertNotificationListModel& a = *alert_;
  // Returns before anything is added, so an alert without a chart has no View button or divider
  // either. The check for an empty list also guards the `first()` call below.
  if (!a.isChartData || a.chartData.isEmpty()) return;
  chart::TooltipBehavior tooltip;
  tooltip.enable = true;
  tooltip.header = QString();
  tooltip.canShowMarker = false;
  ChartPoints points;
  // Only the first set of samples goes with the first chart; with none, the chart is built with
  // empty points.
  if (!a.chartSampleData.isEmpty()) points = a.chartSampleData.first();
  // The first two letters of the locale name are the language: "en_US" gives "en".
  const ChartContext context = ChartContext::make(QLocale().name().left(2), paletteIsDark(*this));
  QWidget* chart =
      buildChart(tooltip, a.chartData.first(), points, context, chartKey_, false, std::nullopt, a.notificationAlertId);
  const QScreen* screen = QApplication::primaryScreen();
  // In the wide pane the chart takes a third of the usable screen height: 1080 pixels give 360. In
  // a sheet, or when there is no screen, it is 215.
  chart->setFixedHeight(isWideScreen_ && screen ? screen->availableGeometry().height() / 3 : 215);
  column->addWidget(chart);
  auto* view = alertCardAction("alertViewChart", kCardEyeIcon, QStringLiteral(" View"), 12,
                               QStringLiteral("View this in full screen"));
  view->setIconSize(QSize(20, 20));
  connect(view, &QToolButton::clicked, this, &UserAlertCard::viewFullScreen);
  column->addWidget(view, 0, Qt::AlignLeading);
  column->addWidget(alertCardDivider());
}

// The alert's text: the server's HTML, as tall as it runs.
QTextBrowser* UserAlertCard::buildAlertText() {
  const UserAlertNotificationListModel& a = *alert_;
  auto* text = new QTextBrowser;
  text->setObjectName(QStringLiteral("alertHtml"));
  auto* document = new SafeHtmlDocument(text);
  text->setDocument(document);
  // Blocks without an alignment of their own keep to the page's leading edge.
  QTextOption leading = document->defaultTextOption();
  // Set before the HTML goes in, on the document the browser already shows.
  leading.setAlignment(leadingEdge(*this));
  document->setDefaultTextOption(leading);
  document->setServerHtml(a.alertText);
  // Otherwise a click on a link would make the browser load its target in place of the alert's
  // text.
  text->setOpenLinks(false);
  text->setFrameShape(QFrame::NoFrame);
  // The browser is made as tall as its document below, so the card's container does the scrolling.
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette htmlPalette = text->palette();
  htmlPalette.setColor(QPalette::Text, palette().color(QPalette::Highlight));
  htmlPalette.setColor(QPalette::Base, Qt::transparent);
  text->setPalette(htmlPalette);
  // The width must be set first, because the height follows from where lines wrap. Before the
  // first layout the viewport may have no width, and 400 stands in. The height is cut to whole
  // pixels and 6 are added: 83.6 becomes 89.
  const auto fitHtml = [text, document] {
    document->setTextWidth(text->viewport()->width() > 0 ? text->viewport()->width() : 400);
    text->setFixedHeight(int(document->size().height()) + 6);
  };
  connect(document, &QTextDocument::contentsChanged, text, fitHtml);
  // A new width that rewraps the text to another height leaves the content unchanged, so this
  // signal is needed besides the one above.
  connect(document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, text, fitHtml);
  fitHtml();
  return text;
}

QHBoxLayout* UserAlertCard::buildAttachments() {
  const UserAlertNotificationListModel& a = *alert_;
  auto* attachments = new QHBoxLayout;
  attachments->setSpacing(4);
  for (int i = 0; i < a.attachments.size(); ++i) {
    auto* icon = new QToolButton;
    icon->setObjectName(QStringLiteral("alertAttachment%1").arg(i));
    icon->setAutoRaise(true);
    icon->setToolTip(QStringLiteral("View this item"));
    icon->setIcon(IconFont::themedIcon(char32_t(a.attachments.at(i)->icon.codePoint), QPalette::Highlight));
    icon->setIconSize(QSize(30, 30));
    // The position is captured by value, so each button keeps its own. It is looked up again in
    // the alert's list on a click.
    connect(icon, &QToolButton::clicked, this, [this, i] { openAttachment(i); });
    attachments->addWidget(icon);
  }
  attachments->addStretch(1);
  return attachments;
}

// Only alerts whose type id is 7 open a page; for others the click does nothing. The navigator is
// checked before the controller is removed, so nothing is dropped when no page can open.
void UserAlertCard::viewReport() {
  if (alert_->measurementNotificationTypeId != 7) return;
  reactive::Navigator* navigator = appNavigator();
  if (!navigator) return;
  // The comparison opens afresh for this alert.
  reactive::Container::instance().remove<MonthlyPowerUsageController>();
  navigator->push(makeMonthlyPowerUsageAlertPage(alert_->notificationAlertId));
}

// Both rights are needed. When both are missing, the message about the module is shown, as that
// one is tested first.
void UserAlertCard::createTicket() {
  const UserAlertNotificationListModel& a = *alert_;
  if (!(a.isTicketModule && a.isTicketDatapointAccess)) {
    const QString message =
        !a.isTicketModule ? QStringLiteral(
                                "Sorry, your current access level does not grant permission to access the maintenance "
                                "module. To proceed, please seek assistance from the administrator.")
                          : QStringLiteral(
                                "Sorry, your current access level does not grant permission to create ticket for this "
                                "datapoint. To proceed, please seek assistance from the administrator.");
    auto* dialog = reactive::MessageDialog::alert(window(), QString(), message, QString());
    dialog->setObjectName(QStringLiteral("ticketAccessDialog"));
    // The dialog only informs, so its confirm button is hidden where it has one.
    if (dialog->confirmButton()) dialog->confirmButton()->hide();
    return;
  }
  // Without a chart there is no picture: the ticket goes without one.
  const QByteArray image = chartKey_.capturePng();
  reactive::Navigator* navigator = appNavigator();
  if (!navigator) return;
  // An empty picture is passed as no value rather than as empty bytes. The alert text goes along
  // as it is, while the content first passes through `removeAllHtmlTags`.
  TicketAddArguments arguments{a.alertText, removeAllHtmlTags(a.alertContent), a.datapointTypeId, a.datapointId,
                               image.isEmpty() ? std::nullopt : std::optional<QByteArray>(image)};
  navigator->push(makeTicketAddPage(std::move(arguments)));
}

// In a sheet the close request goes out before the new page is pushed. In the wide pane the card
// stays where it is.
void UserAlertCard::viewFullScreen() {
  if (!isWideScreen_) emit closeRequested();
  if (reactive::Navigator* navigator = appNavigator())
    navigator->push(makeLoadFullNotificationAlertView(alert_->notificationAlertId));
}

// An index outside the list is ignored, so the `at()` below is never reached with one.
void UserAlertCard::openAttachment(int index) {
  if (index < 0 || index >= alert_->attachments.size()) return;
  if (reactive::Navigator* navigator = appNavigator())
    navigator->push(makeAlertAttachmentView(alert_->attachments.at(index)->attachmentId));
}
