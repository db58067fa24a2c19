/*
 * Stacks a profile header, a scrolling tree of favourites and modules, fixed entries and a logo
 * footer. The tree is not edited in place: clicks change the controller's lists or an expanded
 * flag, and rebuildTree() makes it anew. Badge, logo and loading state are updated on their own.
 * Replaced widgets go through deleteLater(), since a click handler inside them may still be
 * running. Fresh widgets start visible, so updateCompact() has to follow a rebuild.
 */
#include "app/ui/view/drawer/drawer_view.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "app/controller/drawer/drawer_controller.h"
#include "app/controller/userauth/user_controller.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/icons/icon_glyph.h"
#include "app/ui/theme/theme_data.h"
#include "app/ui/widget/network_image.h"
#include "app/ui/view/userauth/user_profile_view.h"
#include "app/ui/widget/three_dot_animation.h"
#include "l10n/app_localizations.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "platform/platform.h"
#include "platform/url_launcher.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "reactive/page.h"

namespace {

constexpr char32_t kStarIcon = 0xE838;
constexpr char32_t kModulesIcon = 0xE8F0;
constexpr char32_t kArrowDownIcon = 0xE313;
constexpr char32_t kArrowUpIcon = 0xE316;
constexpr char32_t kBellIcon = 0xE7F4;
constexpr char32_t kSettingsIcon = 0xE8B8;
constexpr char32_t kFeaturesIcon = 0xE87A;
constexpr char32_t kLogoutIcon = 0xE879;
constexpr int kIconSize = 22;
// The least height of a row, and the exact one of a favourite. Headings raise it to 44, the fixed
// entries to 40.
constexpr int kRowHeight = 30;

// A row that acts on a click or on Enter/Space when focused.
class ClickRow : public QWidget {
 public:
  ClickRow(const QString& name, std::function<void()> onClick) : onClick_(std::move(onClick)) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    // Lets Tab as well as a click give the row the focus, without which keyPressEvent() would not
    // be reached.
    setFocusPolicy(Qt::StrongFocus);
    // Made before setIndent(), which writes straight to this layout's margins.
    row = new QHBoxLayout(this);
    row->setSpacing(8);
    setIndent(8);
    setMinimumHeight(kRowHeight);
  }
  // Public, so that the code that makes a row can add icons, texts and buttons to it.
  QHBoxLayout* row;

  // Space before the row's content at its leading edge (the right in a right-to-left page):
  // a layout keeps its left margin on the left whatever the direction.
  void setIndent(int start) {
    // Kept as well as applied, because a later change of direction has to lay it out again.
    indent_ = start;
    applyIndent();
  }

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LayoutDirectionChange) applyIndent();
    QWidget::changeEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Letting go outside the row cancels the click, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) activate();
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Other keys go to the base class, which leaves them for the parent widgets.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) activate();
    else QWidget::keyPressEvent(event);
  }

 private:
  void activate() {
    // The handler may rebuild the drawer; this row is then only scheduled for deletion.
    if (onClick_) onClick_();
  }
  void applyIndent() {
    constexpr int kEnd = 8;
    // An indent of 48 gives margins of 8 left and 48 right in a right-to-left page, and the
    // reverse otherwise.
    if (isRightToLeft()) row->setContentsMargins(kEnd, 0, indent_, 0);
    else row->setContentsMargins(indent_, 0, kEnd, 0);
  }
  std::function<void()> onClick_;
  int indent_ = 8;
};

// Colours come from the palette at paint time (icons, the primary colour of a selected row), so
// the drawer follows a change of theme while it is open.
QWidget* iconLabel(char32_t icon) { return new IconGlyph(icon, kIconSize); }

QLabel* textLabel(const QString& text, bool primary = false, bool bold = false) {
  auto* label = new QLabel(text);
  label->setObjectName(QStringLiteral("rowText"));
  // Qt would otherwise guess the format, and a title containing markup could be rendered instead
  // of shown as written.
  label->setTextFormat(Qt::PlainText);
  // A long title is cut at the drawer's edge rather than widening the drawer.
  label->setMinimumWidth(1);
  if (primary) label->setForegroundRole(QPalette::Highlight);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

// The small round star of a page: the star in amber for a favourite, in the background colour
// otherwise, on a disc of the primary colour.
class FavouriteButton : public QToolButton {
 public:
  // The state is fixed for the button's life. A toggle changes the controller's list, and the
  // rebuilt tree brings a new button.
  explicit FavouriteButton(bool favourite) : favourite_(favourite) {
    setObjectName(QStringLiteral("favouriteButton"));
    setProperty("favourite", favourite);
    setToolTip(favourite ? QStringLiteral("Make it disfavor") : QStringLiteral("Make it favorite"));
    setFixedSize(24, 24);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Highlight));
    // Half a pixel off each side keeps the smoothed edge inside the widget: a disc 23 across in a
    // square of 24.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QColor star = favourite_ ? QColor(0xFF, 0xC1, 0x07) : palette().color(QPalette::Window);
    // A star of 16 centred in 24 starts at (24 - 16) / 2 = 4. The pixel ratio is passed on so that
    // it is drawn at the screen's resolution.
    painter.drawPixmap(4, 4, IconFont::pixmap(kStarIcon, 16, star, devicePixelRatioF()));
  }

 private:
  bool favourite_;
};

// The texts of the current localization: Dutch, English, German or Arabic.
AppLocalizations drawerTexts() { return AppLocalizations(QLocale().name()); }

}  // namespace

SideDrawer::SideDrawer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sideDrawer"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);

  // The page that holds the drawer owns its controllers: they go with the page.
  for (QWidget* holder = parent; holder; holder = holder->parentWidget()) {
    // The nearest page above the drawer is taken and the walk ends there. Without a page, nothing
    // here takes ownership.
    if (auto* page = qobject_cast<reactive::Page*>(holder)) {
      page->ownController<MyDrawerController>();
      page->ownController<UserController>();
      break;
    }
  }
  auto& container = reactive::Container::instance();
  drawer_ = container.find<MyDrawerController>();
  user_ = container.find<UserController>();

  loading_ = new QProgressBar;
  loading_->setObjectName(QStringLiteral("drawerLoading"));
  // An empty range makes the bar a busy indicator with no percentage.
  loading_->setRange(0, 0);
  loading_->setTextVisible(false);
  loading_->setFixedHeight(4);

  // Needs user_, so it comes after the lookup above.
  header_ = new UserProfile(screenHeight(), user_);

  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("drawerScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // These two set badge_, logo_ and logoBusy_, which updateBadge() and updateLogo() use at the end
  // of the constructor.
  fixedEntries_ = makeFixedEntries();
  footer_ = makeFooter();

  content_ = new QWidget;
  contentLayout_ = new QVBoxLayout(content_);
  contentLayout_->setContentsMargins(0, 0, 0, 0);
  contentLayout_->setSpacing(0);
  contentLayout_->addWidget(header_);
  // Only the tree stretches, so a long one scrolls while the header, entries and footer keep their
  // places.
  contentLayout_->addWidget(scroll_, 1);
  contentLayout_->addWidget(fixedEntries_);
  contentLayout_->addWidget(footer_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(loading_);
  layout->addWidget(content_, 1);

  // The bar and the content take turns. Both must exist before this first runs, just below, with
  // the current value.
  const auto showLoading = [this](bool loading) {
    loading_->setVisible(loading);
    content_->setVisible(!loading);
  };
  showLoading(user_->isLoading());
  user_->isLoading.subscribe(this, showLoading);

  // The tree joins these three lists, so a change in one of them redraws it whole.
  drawer_->homeModulesList.subscribe(this, [this](const auto&) { rebuildTree(); });
  drawer_->containerList.subscribe(this, [this](const auto&) { rebuildTree(); });
  drawer_->groupList.subscribe(this, [this](const auto&) { rebuildTree(); });
  drawer_->unViewedCount.subscribe(this, [this](int) { updateBadge(); });
  drawer_->logoUrl.subscribe(this, [this](const QString&) { updateLogo(); });

  // The subscriptions serve later changes; these calls show what the controllers already hold.
  rebuildTree();
  updateBadge();
  updateLogo();
  updateCompact();
}

SideDrawer::~SideDrawer() = default;

void SideDrawer::showEvent(QShowEvent* event) {
  // The unviewed count is asked for on the first showing only. Later requests come from
  // openNotifications(), when its page is left.
  if (!shownOnce_) {
    shownOnce_ = true;
    drawer_->setUnViewedCount();
  }
  // The window may have changed shape while the drawer was hidden.
  updateCompact();
  QWidget::showEvent(event);
}

void SideDrawer::resizeEvent(QResizeEvent* event) {
  updateCompact();
  QWidget::resizeEvent(event);
}

void SideDrawer::changeEvent(QEvent* event) {
  // Rows take their texts when they are made, so a new language needs new rows.
  if (event->type() == QEvent::LanguageChange) {
    rebuildTree();
    rebuildFixedEntries();
  }
  QWidget::changeEvent(event);
}

void SideDrawer::rebuildFixedEntries() {
  // Also points badge_ at the new label, or at null, so the old one is not used after this line.
  QWidget* fresh = makeFixedEntries();
  // The old entries may hold the row being clicked: they go once that click is over.
  delete contentLayout_->replaceWidget(fixedEntries_, fresh);
  // replaceWidget() gave back only the old layout item, which is deleted above. The widget is
  // still a child of content_ and would stay on screen if it were not hidden and detached.
  fixedEntries_->hide();
  fixedEntries_->setParent(nullptr);
  fixedEntries_->deleteLater();
  fixedEntries_ = fresh;
  // The new badge has no text yet and the new entries are visible, so both states are applied
  // again.
  updateBadge();
  updateCompact();
}

// Measures the window of the drawer's parent. Without a parent, or with a window no more than 100
// high, 800 stands in: a height of 640 gives 640, one of 100 gives 800.
int SideDrawer::screenHeight() const {
  const QWidget* top = parentWidget() ? parentWidget()->window() : nullptr;
  return top && top->height() > 100 ? top->height() : 800;
}

void SideDrawer::updateCompact() {
  // A phone held in landscape shows only the module tree.
  const QWidget* top = window();
  // A phone window of 800 by 360 is compact; one of 360 by 800, or a square one, is not.
  const bool compact = platform::isPhone() && top->width() > top->height();
  header_->setVisible(!compact);
  fixedEntries_->setVisible(!compact);
  footer_->setVisible(!compact);
  // Looked up by name because each rebuild replaces this section. The name must match the one set
  // in makeFavourites().
  if (QWidget* favourites =
          scroll_->widget() ? scroll_->widget()->findChild<QWidget*>(QStringLiteral("favourites")) : nullptr)
    favourites->setVisible(!compact);
}

// Builds the complete new tree first, then swaps it into the scroll area. Handlers may call this
// from a row of the old tree.
void SideDrawer::rebuildTree() {
  auto* tree = new QWidget;
  tree->setObjectName(QStringLiteral("drawerTree"));
  auto* layout = new QVBoxLayout(tree);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(0);
  layout->addWidget(makeFavourites());
  layout->addWidget(makeModules());
  layout->addStretch(1);

  // The old tree may hold the row being clicked: it goes once that click is over.
  const int position = scroll_->verticalScrollBar()->value();
  // takeWidget() hands the old tree back to the caller, so it has to be disposed of here.
  if (QWidget* old = scroll_->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  scroll_->setWidget(tree);
  // Keeps the place in the list; without it, opening a section could throw the user back to the
  // top. The bar limits the value to its range: a saved 400 becomes 250 if the range ends there.
  scroll_->verticalScrollBar()->setValue(position);
  // Hides the new favourites section again where the compact form applies.
  if (header_) updateCompact();
}

// The flag is taken by reference and the click handler keeps that reference for later. It must
// therefore be a member of the drawer, as both callers pass, and not a local variable.
QWidget* SideDrawer::sectionHeading(const QString& name, char32_t icon, const QString& title, bool& expanded) {
  auto* heading = new ClickRow(name + QStringLiteral("Heading"), [this, &expanded] {
    // The flag must change before the rebuild, which reads it to choose the arrow and to decide
    // whether rows follow the heading.
    expanded = !expanded;
    rebuildTree();
  });
  heading->row->addWidget(iconLabel(icon));
  QLabel* label = textLabel(title, false, true);
  label->setObjectName(name + QStringLiteral("Title"));
  heading->row->addWidget(label);
  heading->row->addStretch(1);
  heading->row->addWidget(iconLabel(expanded ? kArrowUpIcon : kArrowDownIcon));
  heading->setMinimumHeight(44);
  return heading;
}

QWidget* SideDrawer::makeFavourites() {
  const AppLocalizations texts = drawerTexts();
  auto* section = new QWidget;
  section->setObjectName(QStringLiteral("favourites"));
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // Gathered before the heading is made, because its title carries the count even while the
  // section is collapsed. The order is that of groupList.
  QList<MyDrawerController::Group> favourites;
  for (const auto& group : drawer_->groupList.items())
    if (group->isFavourite) favourites.append(group);

  layout->addWidget(sectionHeading(
      QStringLiteral("favourites"), kStarIcon,
      texts.yourFavorites() + QStringLiteral(" (") + QString::number(favourites.size()) + QStringLiteral(")"),
      favouritesExpanded_));

  if (!favouritesExpanded_) return section;
  int position = 0;
  for (const auto& group : favourites) {
    ++position;
    // Captures the group itself, not its position: a place among the favourites is not its index
    // in groupList.
    auto* row = new ClickRow(QStringLiteral("favouriteRow"), [this, group] { drawer_->navigationSelected(group); });
    row->setFixedHeight(kRowHeight);
    row->setIndent(24);
    // Numbers follow the filtered order, so the second favourite shows "2." wherever it stands in
    // groupList.
    row->row->addWidget(textLabel(QString::number(position) + QLatin1Char('.'), group->isSelected));
    row->row->addWidget(textLabel(drawer_->getGroupTitle(*group), group->isSelected));
    row->row->addStretch(1);
    layout->addWidget(row);
  }
  return section;
}

// Joins three flat lists into a tree: sections belong to a module by moduleId, groups to a section
// by containerId. Rows keep the order of their lists, and a hidden module or section ends its
// branch early.
QWidget* SideDrawer::makeModules() {
  const AppLocalizations texts = drawerTexts();
  auto* section = new QWidget;
  section->setObjectName(QStringLiteral("modules"));
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  layout->addWidget(sectionHeading(QStringLiteral("modules"), kModulesIcon, texts.modules(), modulesExpanded_));
  if (!modulesExpanded_) return section;

  const auto expandTip = [](bool hidden) {
    return hidden ? QStringLiteral("Expand menu") : QStringLiteral("Collapse menu");
  };
  // References serve only while the tree is being built. The click handlers keep indexes or their
  // own copies instead.
  const QList<MyDrawerController::Module>& modules = drawer_->homeModulesList.items();
  const QList<MyDrawerController::Section>& sections = drawer_->containerList.items();
  const QList<MyDrawerController::Group>& groups = drawer_->groupList.items();
  for (qsizetype m = 0; m < modules.size(); ++m) {
    const auto module = modules.at(m);
    // The index is into homeModulesList. It stays right because a change reported by that list
    // rebuilds the tree, handlers included.
    auto* moduleRow = new ClickRow(QStringLiteral("moduleRow"), [this, m] { drawer_->makeModuleHide(int(m)); });
    moduleRow->setToolTip(expandTip(module->isHide));
    moduleRow->setIndent(16);
    moduleRow->row->addWidget(iconLabel(module->isHide ? kArrowDownIcon : kArrowUpIcon));
    // A module's name is either in the primary colour, when selected, or bold, when not.
    moduleRow->row->addWidget(textLabel(module->name, module->isSelected, !module->isSelected));
    moduleRow->row->addStretch(1);
    layout->addWidget(moduleRow);
    if (module->isHide) continue;

    for (qsizetype c = 0; c < sections.size(); ++c) {
      const auto container = sections.at(c);
      // The whole list is passed over for each open module: 2 open modules and 5 sections make 10
      // comparisons. The index c thus stays the one makeContainerHide() is given.
      if (container->moduleId != module->id) continue;
      auto* sectionRow = new ClickRow(QStringLiteral("sectionRow"), [this, c] { drawer_->makeContainerHide(int(c)); });
      sectionRow->setToolTip(expandTip(container->isHide));
      sectionRow->setIndent(32);
      sectionRow->row->addWidget(iconLabel(container->isHide ? kArrowDownIcon : kArrowUpIcon));
      sectionRow->row->addWidget(textLabel(container->title));
      sectionRow->row->addStretch(1);
      layout->addWidget(sectionRow);
      if (container->isHide) continue;

      for (qsizetype g = 0; g < groups.size(); ++g) {
        const auto group = groups.at(g);
        if (group->containerId != container->containerId) continue;
        const qint64 moduleId = module->id;
        auto* pageRow = new ClickRow(QStringLiteral("pageRow"), [this, moduleId, container, group] {
          // The page on show only closes the drawer; any other opens afresh.
          if (group->isSelected) {
            emit closeRequested();
            return;
          }
          // The title joins section and page: "Sales" and "Daily" give "Sales / Daily".
          drawer_->navigation(moduleId, container->containerId, group->groupId,
                              container->title + QStringLiteral(" / ") + group->title);
        });
        pageRow->setIndent(48);
        auto* star = new FavouriteButton(group->isFavourite);
        // g counts through the whole groupList, not within this section. The number of favourites
        // is read at the click, so it is current even if it changed since the row was made.
        connect(star, &QToolButton::clicked, this,
                [this, g] { drawer_->makeFavourite(int(g), drawer_->favouriteCount()); });
        // The button takes its own clicks, so starring a page does not open it.
        pageRow->row->addWidget(star);
        pageRow->row->addWidget(textLabel(drawer_->getGroupTitle(*group), group->isSelected));
        pageRow->row->addStretch(1);
        layout->addWidget(pageRow);
      }
    }
  }
  return section;
}

QWidget* SideDrawer::makeFixedEntries() {
  const AppLocalizations texts = drawerTexts();
  // The old label goes away with the old entries. Where no notification row is made, null tells
  // updateBadge() to do nothing.
  badge_ = nullptr;
  auto* entries = new QWidget;
  entries->setObjectName(QStringLiteral("fixedEntries"));
  auto* layout = new QVBoxLayout(entries);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(0);

  // Rows are collected so that the stretch is added last. The badge joins its row after entry()
  // returns and would otherwise land beyond the stretch, away from its text.
  QList<ClickRow*> rows;
  const auto entry = [&](const QString& name, char32_t icon, const QString& label, const QString& tip,
                         std::function<void()> onClick) {
    auto* row = new ClickRow(name, std::move(onClick));
    rows.append(row);
    row->setToolTip(tip);
    row->setMinimumHeight(40);
    row->setIndent(16);
    row->row->addWidget(iconLabel(icon));
    row->row->addWidget(textLabel(label));
    layout->addWidget(row);
    return row;
  };

  // Phones and the desktop builds (Linux and Windows) have the notification page.
  if (platform::isPhone() || platform::isDesktop()) {
    ClickRow* notifications = entry(QStringLiteral("notificationsEntry"), kBellIcon, texts.notifications(),
                                    QStringLiteral("Go to notification page"), [this] { openNotifications(); });
    badge_ = new QLabel;
    badge_->setObjectName(QStringLiteral("unviewedBadge"));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setMinimumWidth(22);
    // The corner radius of 11 is half this height: a short count sits in a circle, a longer one
    // widens it to a pill.
    badge_->setFixedHeight(22);
    badge_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 11px;"
                                         " padding: 0 5px; font-weight: bold; }")
                              .arg(QColor::fromRgba(kCounterFill).name(), QColor::fromRgba(kCounterText).name()));
    notifications->row->addWidget(badge_);
  }
  entry(QStringLiteral("settingsEntry"), kSettingsIcon, texts.settings(), QStringLiteral("Go to settings"), [] {
    // The navigator is asked for at the click; without one the entry does nothing.
    if (reactive::Navigator* navigator = appNavigator()) navigator->push(makeSettingPage());
  });
  entry(QStringLiteral("featuresEntry"), kFeaturesIcon, texts.veltraneFeatures(),
        QStringLiteral("Explore more features about this app"), [] {
          if (reactive::Navigator* navigator = appNavigator()) navigator->push(makeFeaturesPage());
        });
  entry(QStringLiteral("logoutEntry"), kLogoutIcon, texts.logout(), QStringLiteral("Terminate a connection"),
        [this] { user_->logout(); });
  // Texts sit by their icon at the leading edge, whatever their script.
  for (ClickRow* row : rows) row->row->addStretch(1);
  return entries;
}

void SideDrawer::openNotifications() {
  reactive::Navigator* navigator = appNavigator();
  // Checked before the page is made, as there would be nothing to hand it to.
  if (!navigator) return;
  reactive::Page* page = makeNotificationPage();
  // The page answers true when it is left by its own back button: the count may have changed.
  const std::weak_ptr<MyDrawerController> controller = drawer_;
  // The page is the connection's context, so the handler works even if the drawer has gone. The
  // weak pointer keeps an open page from holding the controller alive. Connected before the push,
  // so no answer can be missed.
  connect(page, &reactive::Page::popped, page, [controller](const QVariant& result) {
    if (result.toBool())
      if (const auto drawer = controller.lock()) drawer->setUnViewedCount();
  });
  navigator->push(page);
}

void SideDrawer::updateBadge() {
  if (!badge_) return;
  const int count = drawer_->unViewedCount();
  badge_->setText(QString::number(count));
  // A count of 0 hides the badge instead of showing a zero.
  badge_->setVisible(count != 0);
}

QWidget* SideDrawer::makeFooter() {
  auto* footer = new QWidget;
  footer->setObjectName(QStringLiteral("logoFooter"));
  auto* box = new ClickRow(QStringLiteral("clientLogoBox"), [this] {
    // The launcher is looked up at the click, not when the footer is made.
    drawer_->openClientSite(*reactive::Container::instance().find<platform::UrlLauncher>());
  });
  box->setToolTip(QStringLiteral("Visit us"));
  box->setAutoFillBackground(true);
  box->setBackgroundRole(QPalette::Base);
  auto* shadow = new QGraphicsDropShadowEffect(box);
  shadow->setBlurRadius(12);
  shadow->setOffset(0, 2);
  shadow->setColor(QColor(0, 0, 0, 60));
  box->setGraphicsEffect(shadow);
  logo_ = new NetworkImage;
  logo_->setObjectName(QStringLiteral("clientLogo"));
  logo_->setShowsErrorIcon(true);
  logo_->setLegibleOn(QPalette::Base);
  logoBusy_ = new ThreeDotAnimation;
  logoBusy_->setObjectName(QStringLiteral("clientLogoLoading"));
  // Logo and indicator share one place: both are in the row, and updateLogo() shows one at a time.
  box->row->addWidget(logo_, 1);
  box->row->addWidget(logoBusy_, 1);
  // Room for the logo's 3 percent of the height plus 16: a height of 800 gives 24 + 16 = 40, and
  // 1000 gives 30 + 16 = 46.
  box->setMinimumHeight(qMax(40, screenHeight() * 3 / 100 + 16));

  auto* layout = new QHBoxLayout(footer);
  layout->setContentsMargins(16, 8, 16, 12);
  layout->addWidget(box);
  return footer;
}

void SideDrawer::updateLogo() {
  const QString address = drawer_->logoUrl();
  // Until the address is known, the loading indicator stands in its place.
  logoBusy_->setVisible(address.isEmpty());
  logo_->setVisible(!address.isEmpty());
  // At least 24, which is also 3 percent of the fallback height of 800.
  logo_->setFixedHeight(qMax(24, screenHeight() * 3 / 100));
  // An unchanged address is not set again.
  if (!address.isEmpty() && logo_->url() != address) logo_->setUrl(address);
}
