/*
 * Draws a placeholder page: a bar on top and, below it, a notice laid over a faint user image. The
 * constructor and each language change set the notice through the same method. The image chooses
 * its tint anew at every paint, so it follows a changed palette without any state of its own.
 */
#include "app/ui/pages/under_development/under_development.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "app/ui/resources/app_images.h"
#include "app/ui/widget/app_bar.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kImageSize = 256;
constexpr auto kUserImage = ":/images/user.png";

// The user image at 10 % opacity, black on a light page and white on a dark one.
class FadedUserImage : public QWidget {
 public:
  explicit FadedUserImage(QWidget* parent) : QWidget(parent) { setMinimumSize(kImageSize, kImageSize); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const QColor tint = dark ? Qt::white : Qt::black;
    const QPixmap image = tinted(appImage(QLatin1String(kUserImage)), tint);
    // The pixmap counts device pixels, the widget logical ones: 512 pixels at a ratio of 2 are 256
    // here.
    const QSizeF size = QSizeF(image.size()) / image.devicePixelRatio();
    // The image grows or shrinks to fit a box of at most 256 × 256: in a widget of 400 × 300, an
    // image of 200 × 100 is drawn at 256 × 128.
    const QSizeF fitted =
        size.scaled(QSizeF(width(), height()).boundedTo(QSizeF(kImageSize, kImageSize)), Qt::KeepAspectRatio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(0.1);
    painter.drawPixmap(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), image,
                       QRectF(QPointF(0, 0), QSizeF(image.size())));
  }

 private:
  // SourceIn keeps the alpha of the image and replaces its colour, so transparent parts stay
  // transparent.
  static QPixmap tinted(QPixmap image, const QColor& color) {
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
  }
};

}  // namespace

UnderDevelopment::UnderDevelopment(const QString& title, QWidget* parent) : reactive::Page(parent) {
  initAppImages();
  setObjectName(QLatin1String(kRouteName));

  appBar_ = new AppBar(title, this, true);

  auto* image = new FadedUserImage(this);
  notice_ = new QLabel;
  notice_->setObjectName(QStringLiteral("notice"));
  notice_->setAlignment(Qt::AlignCenter);
  notice_->setWordWrap(true);
  notice_->setForegroundRole(QPalette::Highlight);  // the theme's primary colour
  QFont noticeFont = notice_->font();
  noticeFont.setPixelSize(32);
  noticeFont.setBold(true);
  notice_->setFont(noticeFont);

  auto* body = new QGridLayout;
  body->addWidget(image, 0, 0);
  // The notice shares the image's cell. It becomes a child of the page only when the layout is
  // installed, after the image, and is therefore stacked above it.
  body->addWidget(notice_, 0, 0, Qt::AlignCenter);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(appBar_);
  layout->addLayout(body, 1);
  retranslate();
}

QString UnderDevelopment::title() const { return appBar_->title(); }

QString UnderDevelopment::notice() const { return notice_->text(); }

void UnderDevelopment::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  reactive::Page::changeEvent(event);
}

// Reads the default QLocale, which must already be switched when the LanguageChange event arrives,
// or the old language stays.
void UnderDevelopment::retranslate() { notice_->setText(AppLocalizations(QLocale().name()).noPrivileges()); }
