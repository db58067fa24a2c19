/*
 * Shows the user's avatar, name, title and company, and keeps them in step with the controller's
 * observable values. Texts are set directly, while a picture goes through showAvatar() to a
 * coroutine that awaits the decoding and then stores the pixmap. The avatar is a plain widget
 * whose painting and clicks are handled in this class's event filter. The avatarLoads_ counter
 * ties each decode to its request, so a stale result is dropped.
 */
#include "app/ui/view/userauth/user_profile_view.h"

#include <QByteArray>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QtMath>
#include <QVBoxLayout>

#include "app/controller/userauth/user_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/resources/app_images.h"
#include "app/ui/style/edge_alignment.h"
#include "helpers/picture_decoder.h"
#include "helpers/string_functions.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"

UserProfile::UserProfile(int screenHeight, std::shared_ptr<UserController> userController, QWidget* parent)
    : QWidget(parent), userController_(std::move(userController)) {
  initAppImages();
  setObjectName(QStringLiteral("userProfile"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);

  avatarWidget_ = new QWidget;
  avatarWidget_->setObjectName(QStringLiteral("avatar"));
  avatarWidget_->setFixedSize(2 * kAvatarRadius, 2 * kAvatarRadius);
  avatarWidget_->setCursor(Qt::PointingHandCursor);
  avatarWidget_->installEventFilter(this);

  name_ = new QLabel;
  name_->setObjectName(QStringLiteral("profileName"));
  title_ = new QLabel;
  title_->setObjectName(QStringLiteral("profileTitle"));
  company_ = new QLabel;
  company_->setObjectName(QStringLiteral("profileCompany"));
  // One font object serves two labels: name_ copies it while it is only smaller (10 points become
  // 8.5), and company_ gets it after bold is added. The order of these calls matters.
  QFont small = name_->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  name_->setFont(small);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  small.setBold(true);
  company_->setFont(small);
  // Lets the layout make the label narrower than its text; otherwise a long company name would
  // force the width instead of being elided.
  company_->setMinimumWidth(1);

  auto* texts = new QVBoxLayout;
  texts->addStretch();
  texts->addWidget(name_);
  texts->addWidget(title_);
  texts->addWidget(company_);
  texts->addStretch();
  auto* row = new QHBoxLayout(this);
  row->addStretch(1);
  row->addWidget(avatarWidget_);
  row->addStretch(1);
  row->addLayout(texts, 4);
  row->addStretch(1);

  userController_->name.subscribe(this, [this](const QString& text) { name_->setText(text); });
  userController_->title.subscribe(this, [this](const QString& text) { title_->setText(truncateString(text)); });
  userController_->companyDetail.subscribe(this, [this](const QString& text) { setCompany(text); });
  userController_->profileImage.subscribe(this, [this](const QString& text) { showAvatar(text); });
  // Subscriptions cover later changes; these calls show the values the controller holds now.
  name_->setText(userController_->name());
  title_->setText(truncateString(userController_->title()));
  setCompany(userController_->companyDetail());
  showAvatar(userController_->profileImage());
  setScreenHeight(screenHeight);
  alignTexts();
}

void UserProfile::alignTexts() {
  for (QLabel* label : {name_, title_, company_}) label->setAlignment(leadingEdge(*this) | Qt::AlignVCenter);
}

void UserProfile::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) alignTexts();
  QWidget::changeEvent(event);
}

// The head takes 18 percent of the given height: 800 pixels give 144.
void UserProfile::setScreenHeight(int screenHeight) { setFixedHeight(qRound(screenHeight * 0.18)); }

void UserProfile::showAvatar(const QString& base64) {
  // Counted before the empty check, so clearing the picture also invalidates a decode still under
  // way.
  const int load = ++avatarLoads_;
  if (base64.isEmpty()) {
    avatarLoading_ = false;
    avatar_ = QPixmap(QLatin1String(kDefaultAvatar));
    avatarWidget_->update();
    emit avatarShown();
    return;
  }
  avatarLoading_ = true;
  startDetached(decodeAvatar(base64, load));
}

// The text is taken by value because the coroutine outlives the call, and a reference could dangle
// after the first suspension.
QCoro::Task<> UserProfile::decodeAvatar(QString base64, int load) {
  // The widget may be destroyed during the await. After it, members are reached through this
  // guarded pointer, which turns null in that case.
  QPointer<UserProfile> self(this);
  // Even base64 decoding of a large text is work for the worker, not for the window's thread.
  const int side = qCeil(2 * kAvatarRadius * devicePixelRatioF());
  const PictureDecoder::Result decoded =
      co_await PictureDecoder::decodeBase64Later(base64, QSize(side, side), PictureDecoder::Shrink::cover);
  // The drawer may have closed meanwhile, or a newer picture been asked for.
  if (!self || load != self->avatarLoads_) co_return;
  self->avatarLoading_ = false;
  // A null image means the text held no usable picture, and the default avatar takes its place.
  self->avatar_ = decoded.image.isNull() ? QPixmap(QLatin1String(kDefaultAvatar)) : QPixmap::fromImage(decoded.image);
  self->avatarWidget_->update();
  emit self->avatarShown();
}

void UserProfile::setCompany(const QString& company) {
  companyText_ = truncateString(company);
  company_->setToolTip(companyText_);
  // Elided to the label's present width, which is why resizeEvent() calls this again. The tooltip
  // keeps the longer text.
  company_->setText(company_->fontMetrics().elidedText(companyText_, Qt::ElideRight, qMax(1, company_->width())));
}

void UserProfile::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  setCompany(companyText_);
}

bool UserProfile::eventFilter(QObject* watched, QEvent* event) {
  if (watched != avatarWidget_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::Paint) {
    QPainter painter(avatarWidget_);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(avatarWidget_->rect()));
    painter.setClipPath(circle);
    if (!avatar_.isNull()) {
      // Scales the picture to cover the widget and centres it: 200 by 100 in a 50 by 50 widget
      // becomes 100 by 50 and starts at x = -25, with the clip cutting off the overhang. The
      // target is in logical units, the source rectangle in the pixmap's own pixels.
      const QSizeF target =
          avatar_.deviceIndependentSize().scaled(avatarWidget_->size(), Qt::KeepAspectRatioByExpanding);
      painter.drawPixmap(QRectF(QPointF((avatarWidget_->width() - target.width()) / 2,
                                        (avatarWidget_->height() - target.height()) / 2),
                                target),
                         avatar_, QRectF(QPointF(0, 0), QSizeF(avatar_.size())));
    }
    // Returning true ends the paint event here, so the widget's own painting doesn't follow.
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // Without a navigator the click is still consumed but opens nothing.
    if (reactive::Navigator* navigator = appNavigator())
      navigator->push(makeSetPasswordPage(userController_->userLoginId()));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
