/*
 * Builds a ticket card from one entry of the controller's filtered list and carries out its
 * actions. The constructor copies the entry's texts into labels and keeps its record id; each
 * action then looks the ticket up again by that id, since the list may have changed. Which menu
 * entries and buttons exist is settled while building, from global rights flags. Opening the menu
 * or the details sheet calls hold() and closing it calls release(), so that released() is emitted
 * once nothing is open any more.
 */
#include "app/ui/view/tickets/card_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QStyle>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/constants/app_global.h"
#include "app/controller/tickets/ticket_list_controller.h"
#include "app/ui/icons/device_type_icons.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/style/edge_alignment.h"
#include "helpers/date_to_time_ago.h"
#include "l10n/app_localizations.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "ui/bottom_sheet.h"

namespace {

constexpr char32_t kStatusIcon = 0xE2C4;
constexpr char32_t kEditIcon = 0xE3C9;
constexpr char32_t kCloseIcon = 0xE5CD;
constexpr char32_t kCancelIcon = 0xE5C9;
constexpr char32_t kMoreIcon = 0xE5D4;
constexpr int kCardMenuRowHeight = 48;
constexpr char32_t kCardDetailsIcon = 0xE8F4;
constexpr char32_t kHistoryIcon = 0xE889;
constexpr char32_t kImageIcon = 0xE3F4;

// One line that ends in an ellipsis when it does not fit; text() keeps the whole text. `shown`,
// when given, is what it draws instead (the text with direction marks), kept in the property
// "shownText".
class CardLine : public QLabel {
 public:
  CardLine(const QString& text, const QString& name, const QString& shown = {}) : QLabel(text) {
    setObjectName(name);
    // An ignored width lets the layout make the line narrower than its text. Otherwise a long
    // subject would force the card wider instead of being elided.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setProperty("shownText", shown.isEmpty() ? text : shown);
  }

 protected:
  // Takes the place of QLabel's own painting, which would cut a long text off without an ellipsis.
  // The text is elided against the current width on each paint, so a resize needs no further
  // handling.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    // The line keeps to the page's leading edge, but its words run in their own script's
    // direction: "2 actions" on an Arabic page must not read "actions 2".
    const Qt::Alignment edge = QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::AlignAbsolute;
    const bool rightToLeft = text().isRightToLeft();
    painter.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const QString shown = fontMetrics().elidedText(property("shownText").toString(),
                                                   rightToLeft ? Qt::ElideLeft : Qt::ElideRight, area.width());
    // TextSingleLine treats a line break as a space, so a text with several lines still takes one
    // row.
    painter.drawText(area, int(edge) | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  }
};

// The button has no parent yet; it gets one through the layout it is put in.
QToolButton* cardButton(const char* name, char32_t icon, const char* tip, const QColor& color) {
  auto* button = new QToolButton;
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setIcon(IconFont::icon(icon, color));
  button->setIconSize(QSize(24, 24));
  button->setToolTip(QLatin1String(tip));
  return button;
}

// One possible row of the ticket menu, apart from its visible label.
struct MenuEntry {
  // The fixed English key that choose() compares; it is not translated, so the choice works in any
  // language.
  const char* value;
  char32_t icon;
  // Points at the global flag itself, which is read when the menu is filled.
  const bool* right;
};

}  // namespace

MyCard::MyCard(int index, std::shared_ptr<TicketListController> controller, QWidget* parent)
    : QWidget(parent), index_(index), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("ticketCard"));
  // As tall as its content: the grid's row takes the tallest card, never squeezes one.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const auto& shown = controller_->filteredTicketList();
  // An index outside the list leaves a bare card: no child widgets, a record id of 0 and a null
  // menuButton_.
  if (index_ < 0 || index_ >= shown.size()) return;
  // This reference is used only while building. No handler captures it, because the list may drop
  // the entry later.
  const TicketListModel& t = *shown.at(index_);
  recordId_ = t.recordId;
  const AppLocalizations texts(QLocale().name());
  const QColor ink = palette().color(QPalette::WindowText);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(10, 10, 10, 10);
  auto* card = new QFrame;
  card->setObjectName(QStringLiteral("ticketCardFrame"));
  card->setFrameShape(QFrame::StyledPanel);
  card->setAutoFillBackground(true);
  card->setBackgroundRole(QPalette::Base);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(8, 8, 8, 4);
  column->setSpacing(4);

  column->addLayout(buildHeader(t, texts, ink));

  // The indent is set as the line's own margin; CardLine paints inside contentsRect(), so its text
  // moves in by 10 pixels.
  const auto indented = [column](QWidget* line) {
    line->setContentsMargins(10, 0, 0, 0);
    column->addWidget(line);
  };
  indented(new CardLine(t.deviceName + QStringLiteral(" , ") + t.deviceType, QStringLiteral("deviceLine")));
  // The count is a string and is compared as one: "1" gives "1 action and last was ...", while "0"
  // and "2" give "actions".
  indented(
      new CardLine(t.actionCount + QLatin1Char(' ') +
                       (t.actionCount == QLatin1String("1") ? QStringLiteral("action") : QStringLiteral("actions")) +
                       QStringLiteral(" and last was ") + t.lastActionName,
                   QStringLiteral("actionLine")));
  indented(new CardLine(texts.priority() + QLatin1Char(' ') + t.ticketPriority + QStringLiteral(" | ") + t.ticketStatus,
                        QStringLiteral("priorityLine")));

  auto* created = new QHBoxLayout;
  // The stretch comes first and pushes the clock and the age to the trailing edge.
  created->addStretch(1);
  auto* clock = new QLabel;
  clock->setPixmap(IconFont::pixmap(kHistoryIcon, 14, ink, devicePixelRatioF()));
  created->addWidget(clock);
  auto* when = new QLabel(DatetoTimeAgo::calculateTime(t.creationDate, int(gUserTimezone)));
  when->setObjectName(QStringLiteral("creationLine"));
  created->addWidget(when);
  column->addLayout(created);

  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  divider->setFrameShadow(QFrame::Sunken);
  column->addWidget(divider);

  column->addLayout(buildButtons(ink));
}

// Device icon, subject and number, purpose, and the menu of what the user may do with the ticket.
QHBoxLayout* MyCard::buildHeader(const TicketListModel& t, const AppLocalizations& texts, const QColor& ink) {
  // The row belongs to no widget yet. Its labels and button get the card's frame as parent when
  // the constructor adds the row to the column.
  auto* header = new QHBoxLayout;
  auto* icon = new QLabel;
  icon->setObjectName(QStringLiteral("deviceIcon"));
  // A pixmap no longer tells which glyph it shows, so the code point is kept beside it.
  icon->setProperty("codePoint", uint(deviceTypeIcon(t.deviceTypeId)));
  icon->setPixmap(IconFont::pixmap(deviceTypeIcon(t.deviceTypeId), 46, ink, devicePixelRatioF()));
  header->addWidget(icon);
  auto* titles = new QVBoxLayout;
  // The number reads "#133" beside an Arabic subject too: a left-to-right mark before it makes
  // it run left to right, or the Arabic before it would turn it into "133#".
  const QString number = QStringLiteral("#") + QString::number(t.recordId);
  auto* title = new CardLine(t.subject + QLatin1Char(' ') + number, QStringLiteral("subject"),
                             t.subject + QLatin1Char(' ') + QChar(0x200E) + number);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  titles->addWidget(title);
  titles->addWidget(new CardLine(t.ticketPurpose, QStringLiteral("purpose")));
  header->addLayout(titles, 1);

  // This table and the labels below are matched by position. Reordering one alone would show one
  // action's name on a row that opens another's page.
  const MenuEntry entries[] = {{"Update Status", kStatusIcon, &gUserAction},
                               {"Update Ticket", kEditIcon, &gUserEdit},
                               {"Close Ticket", kCloseIcon, &gUserCloseTicket},
                               {"Cancel Ticket", kCancelIcon, &gUserCancelTicket}};
  const QString labels[] = {texts.updateStatus(), texts.updateTicket(), texts.closeTicket(), texts.cancelTicket()};
  // A cancelled or closed ticket gets no menu. menuButton_ then stays null, as it does when the
  // user has none of the four rights, so callers of menuButton() must expect null.
  if (!t.isCancelled && !t.isClosed) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ticketMenu"));
    // Rows of 48 pixels, the height of a touch target.
    menu->setStyleSheet(
        QStringLiteral("QMenu::item { height: %1px; padding: 0 24px 0 12px; }").arg(kCardMenuRowHeight));
    for (int i = 0; i < 4; ++i) {
      if (!*entries[i].right) continue;
      QAction* action = menu->addAction(IconFont::icon(entries[i].icon, ink), labels[i]);
      action->setData(QLatin1String(entries[i].value));
      connect(action, &QAction::triggered, this,
              [this, value = QString::fromLatin1(entries[i].value)] { choose(value); });
    }
    if (!menu->isEmpty()) {
      menuButton_ = cardButton("ticketMenuButton", kMoreIcon, "View more actions", ink);
      connect(menuButton_, &QToolButton::clicked, this, [this, menu] {
        // Held before the menu appears, so isBusy() is already true while it is open. popup()
        // returns at once; the hold ends through aboutToHide.
        hold();
        // Moves the menu 25 pixels inwards from the button, which sits at the trailing end of the
        // header: to the left normally, to the right on a mirrored page.
        const int shift = isRightToLeft() ? 25 : -25;
        menu->popup(menuButton_->mapToGlobal(QPoint(shift, menuButton_->height())));
      });
      // aboutToHide comes while the menu is still closing. The queued call lets that finish before
      // released() tells the list that the card may go, and with it the menu, which is the card's
      // child.
      connect(
          menu, &QMenu::aboutToHide, this, [this] { release(); }, Qt::QueuedConnection);
      header->addWidget(menuButton_, 0, Qt::AlignTop);
    }
  }
  return header;
}

// Three equal places; a button the user has no right to leaves its place empty.
QGridLayout* MyCard::buildButtons(const QColor& ink) {
  auto* buttons = new QGridLayout;
  for (int c = 0; c < 3; ++c) buttons->setColumnStretch(c, 1);
  auto* details = cardButton("detailsButton", kCardDetailsIcon, "View Ticket", ink);
  connect(details, &QToolButton::clicked, this, &MyCard::openDetails);
  buttons->addWidget(details, 0, 0, Qt::AlignCenter);
  if (gUserHistoryView) {
    auto* history = cardButton("historyButton", kHistoryIcon, "View History for this ticket", ink);
    connect(history, &QToolButton::clicked, this, [this] {
      // If the ticket has left the filtered list since the card was built, or there is no
      // navigator, the click does nothing.
      if (const auto shownTicket = ticket())
        if (reactive::Navigator* navigator = appNavigator())
          navigator->push(makeTicketHistoryListPage(shownTicket->recordId));
    });
    buttons->addWidget(history, 0, 1, Qt::AlignCenter);
  }
  if (gUserTicketGallery) {
    auto* images = cardButton("imagesButton", kImageIcon, "View attached images", ink);
    connect(images, &QToolButton::clicked, this, [this] {
      // The same two checks as for the history button guard the gallery page.
      if (const auto shownTicket = ticket())
        if (reactive::Navigator* navigator = appNavigator())
          navigator->push(makeTicketGalleryListPage(shownTicket->recordId));
    });
    buttons->addWidget(images, 0, 2, Qt::AlignCenter);
  }
  return buttons;
}

// Searches the filtered list by id, so a ticket that moved to another position is still found. The
// shared pointer keeps the ticket alive for the caller even if the list drops it meanwhile; null
// means it is no longer listed.
std::shared_ptr<TicketListModel> MyCard::ticket() const {
  for (const auto& each : controller_->filteredTicketList())
    if (each->recordId == recordId_) return each;
  return nullptr;
}

// A count and not a flag, because the menu and the details sheet can overlap: openDetails() is
// public and may be called at any time.
void MyCard::hold() { ++busy_; }

// Emits only on the step from 1 to 0. With both menu and sheet open the count is 2; closing one
// leaves 1 and stays silent, closing the other emits. The first test keeps an unmatched call from
// making the count negative.
void MyCard::release() {
  if (busy_ > 0 && --busy_ == 0) emit released();
}

// The strings must equal the keys in buildHeader(); a value that matches none of them opens
// nothing.
void MyCard::choose(const QString& value) {
  const auto shownTicket = ticket();
  reactive::Navigator* navigator = appNavigator();
  if (!shownTicket || !navigator) return;
  const qint64 id = shownTicket->recordId;
  if (value == QLatin1String("Update Status")) navigator->push(makeTicketActionPage(id));
  else if (value == QLatin1String("Update Ticket")) navigator->push(makeTicketUpdatePage(id));
  else if (value == QLatin1String("Close Ticket")) navigator->push(makeTicketClosePage(id));
  else if (value == QLatin1String("Cancel Ticket")) navigator->push(makeTicketCancelPage(id));
}

void MyCard::openDetails() {
  const auto t = ticket();
  if (!t) return;
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("ticketDetails"));
  auto* table = new QGridLayout(content);
  table->setContentsMargins(20, 20, 20, 20);
  table->setHorizontalSpacing(8);
  table->setVerticalSpacing(0);
  // Captions and values share the width 2 to 3: of 500 pixels, spacing aside, about 200 go to the
  // captions and 300 to the values.
  table->setColumnStretch(0, 2);
  table->setColumnStretch(1, 3);
  const std::pair<const char*, QString> rows[] = {
      {"Subject:", t->subject},           {"Description:", t->description},    {"Device Type:", t->deviceType},
      {"Device Name:", t->deviceName},    {"Purpose:", t->ticketPurpose},      {"Priority:", t->ticketPriority},
      {"Action Count:", t->actionCount},  {"Last Action:", t->lastActionName}, {"Status:", t->ticketStatus},
      {"Creation Date:", t->creationDate}};
  int row = 0;
  for (const auto& [label, value] : rows) {
    auto* name = new QLabel(QLatin1String(label));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* text = new QLabel(value);
    text->setWordWrap(true);
    for (QLabel* cell : {name, text}) {
      cell->setContentsMargins(0, 4, 0, 4);
      // At the sheet's start, also for the English captions on an Arabic page.
      keepToLeadingEdge(*cell, 0, Qt::AlignTop);
    }
    table->addWidget(name, row, 0);
    // The row number is raised only here, after the caption has used it, so both cells land in the
    // same row.
    table->addWidget(text, row++, 1);
  }
  // This hold is paired with the release() on the sheet's closed signal; without that the card
  // would stay busy for good.
  hold();
  auto* sheet = ui::BottomSheet::open(window(), content);
  // The card is the receiver, so the connection ends with it and a sheet that outlives the card
  // calls nothing on it.
  connect(
      sheet, &ui::BottomSheet::closed, this, [this] { release(); }, Qt::QueuedConnection);
}
