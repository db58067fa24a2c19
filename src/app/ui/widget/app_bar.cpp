#include "app/ui/widget/app_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "app/ui/icons/icon_font.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/view/drawer/drawer_view.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "reactive/page.h"

namespace {

constexpr char32_t kMenuIcon = 0xE5D2;
constexpr char32_t kBackIcon = 0xE5C4;
constexpr int kDrawerWidth = 304;

// Covers the page while the drawer is open: a dimmed page, the drawer at the leading edge;
// a click on the dimmed part or Escape closes it. Follows the page's size, and closes when
// another page covers its own (a page opened from the drawer), so Back never finds it open.
class DrawerOverlay : public QWidget {
 public:
  explicit DrawerOverlay(QWidget* page) : QWidget(page), drawer_(new SideDrawer(this)) {
    setObjectName(QStringLiteral("drawerOverlay"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    page->installEventFilter(this);
    QObject::connect(drawer_, &SideDrawer::closeRequested, this, &QWidget::close);
    place();
  }

  SideDrawer* drawer() const { return drawer_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
      place();
    // A minimised window hides its pages too, spontaneously: the drawer stays for its return.
    if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous()) close();
    return QWidget::eventFilter(watched, event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      close();
      return;
    }
    QWidget::keyPressEvent(event);
  }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138)); }
  void mousePressEvent(QMouseEvent* event) override {
    if (!drawer_->geometry().contains(event->position().toPoint())) close();
  }

 private:
  void place() {
    const QRect area = parentWidget()->rect();
    setGeometry(area);
    const int width = qMin(kDrawerWidth, area.width() * 85 / 100);
    const int x = isRightToLeft() ? area.width() - width : 0;
    drawer_->setGeometry(x, 0, width, area.height());
    raise();
  }

  SideDrawer* drawer_;
};

QToolButton* iconButton(const QString& name, const QString& tip) {
  auto* button = new QToolButton;
  button->setObjectName(name);
  button->setAutoRaise(true);
  button->setToolTip(tip);
  button->setIconSize(QSize(24, 24));
  return button;
}

}  // namespace

AppBar::AppBar(const QString& title, reactive::Page* page, bool withDrawer, QWidget* parent)
    : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("appBar"));
  back_ = iconButton(QStringLiteral("appBarBack"), QStringLiteral("Back"));
  back_->hide();
  connect(back_, &QToolButton::clicked, this, [] {
    if (reactive::Navigator* navigator = appNavigator()) navigator->back();
  });

  if (withDrawer) {
    menu_ = iconButton(QStringLiteral("appBarMenu"), QStringLiteral("Open navigation menu"));
    connect(menu_, &QToolButton::clicked, this, &AppBar::openDrawer);
  }

  title_ = new QLabel(title);
  title_->setObjectName(QStringLiteral("appBarTitle"));
  QFont titleFont = title_->font();
  titleFont.setPixelSize(22);
  title_->setFont(titleFont);

  actions_ = new QHBoxLayout;
  actions_->setSpacing(4);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 6, 16, 6);
  layout->setSpacing(8);
  layout->addWidget(back_);
  if (menu_) layout->addWidget(menu_);
  layout->addWidget(title_, 1);
  layout->addLayout(actions_);
  setMinimumHeight(56);
  alignTitle();
  paintIcons();
}

AppBar::~AppBar() {
  if (overlay_) overlay_->deleteLater();
}

void AppBar::setTitle(const QString& title) { title_->setText(title); }

void AppBar::setTitleWidget(QWidget* widget) {
  layout()->replaceWidget(title_, widget);
  title_->hide();
}

QString AppBar::title() const { return title_->text(); }

void AppBar::addAction(QWidget* button) { actions_->addWidget(button); }

void AppBar::openDrawer() {
  if (!menu_) return;
  QWidget* host = page_ ? static_cast<QWidget*>(page_.data()) : window();
  // A drawer is made afresh each time it opens; a closed one is on its way out.
  if (!overlay_ || !overlay_->isVisible()) overlay_ = new DrawerOverlay(host);
  overlay_->show();
  overlay_->raise();
  // Escape reaches the drawer, not the menu button that opened it.
  overlay_->setFocus(Qt::PopupFocusReason);
}

void AppBar::closeDrawer() {
  if (overlay_) overlay_->close();
}

SideDrawer* AppBar::drawer() const {
  return overlay_ && overlay_->isVisible() ? static_cast<DrawerOverlay*>(overlay_.data())->drawer() : nullptr;
}

void AppBar::showEvent(QShowEvent* event) {
  updateBackButton();
  QWidget::showEvent(event);
}

void AppBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) alignTitle();
  if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::PaletteChange ||
      event->type() == QEvent::ApplicationPaletteChange)
    paintIcons();
  QWidget::changeEvent(event);
}

void AppBar::updateBackButton() {
  const reactive::Navigator* navigator = appNavigator();
  const qsizetype index = navigator && page_ ? navigator->pages().indexOf(page_.data()) : -1;
  back_->setVisible(index > 0);
}

void AppBar::alignTitle() {
  // At the leading edge, whatever the direction of the title's own script.
  title_->setAlignment(Qt::AlignVCenter | leadingEdge(*this));
}

void AppBar::paintIcons() {
  const QColor color = palette().color(QPalette::ButtonText);
  back_->setIcon(IconFont::icon(kBackIcon, color, layoutDirection()));
  if (menu_) menu_->setIcon(IconFont::icon(kMenuIcon, color));
}
