/*
 * Shows one gallery image by switching a stack between a busy bar, a message and the photo. The
 * constructor asks the controller to open the image and then follows its state; refresh() is the
 * one place that picks the visible page. When a new image text arrives, refresh() starts a
 * background decode, which calls refresh() again once the photo is set. Language changes take the
 * same path, as the messages are looked up there.
 */
#include "app/ui/view/tickets/ticket_gallery_full_image_view.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/controller/tickets/ticket_gallery_full_image_controller.h"
#include "app/ui/icons/icon_font.h"
#include "app/core/controller/detached_task.h"
#include "helpers/picture_decoder.h"
#include "l10n/app_localizations.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "ui/floating_action_button.h"
#include "ui/photo_view.h"

namespace {
constexpr char32_t kFullImageBackIcon = 0xE5C4;
}  // namespace

TicketGalleryFullImageView::TicketGalleryFullImageView(const QString& assetGalleryId, QWidget* parent)
    : reactive::Page(parent), body_(new QStackedWidget), message_(new QLabel), photo_(new ui::PhotoView) {
  setObjectName(QLatin1String(kRouteName));
  setProperty("asset_gallery_id", assetGalleryId);
  controller_ = useController<TicketGalleryFullImageController>();
  controller_->open(assetGalleryId);

  message_->setObjectName(QStringLiteral("ticketFullImageMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  photo_->setObjectName(QStringLiteral("ticketFullImage"));
  auto* loading = new QWidget;
  auto* loadingLayout = new QVBoxLayout(loading);
  auto* bar = new QProgressBar;
  bar->setObjectName(QStringLiteral("ticketFullImageLoading"));
  // An empty range makes Qt show a busy indicator instead of a percentage.
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setFixedSize(120, 6);
  loadingLayout->addWidget(bar, 0, Qt::AlignCenter);
  // The order matters: refresh() selects these pages by index, 0 for loading, 1 for the message
  // and 2 for the photo.
  body_->addWidget(loading);
  body_->addWidget(message_);
  body_->addWidget(photo_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(body_);

  // A direct child of the page, placed in no layout here, so it can lie over the stack.
  auto* back = new ui::FloatingActionButton(
      IconFont::themedIcon(kFullImageBackIcon, QPalette::HighlightedText, Qt::LayoutDirectionAuto),
      QStringLiteral("Back"), this);
  back->setCentred(true);
  back_ = back;
  connect(back_, &QToolButton::clicked, this, [] {
    if (reactive::Navigator* navigator = appNavigator()) navigator->back();
  });
  controller_->state.subscribe(this, [this](const auto&) { refresh(); });
  // Brings the page in line with the state as it stands after open(), whether or not a change
  // follows.
  refresh();
}

// Takes the text by value, so the coroutine has its own copy while suspended, even if the
// controller replaces its image.
QCoro::Task<> TicketGalleryFullImageView::decode(QString image) {
  // The page can be destroyed during the wait, so members are reached only through this pointer
  // afterwards.
  QPointer<TicketGalleryFullImageView> self(this);
  const PictureDecoder::Result result = co_await PictureDecoder::decodeBase64Later(image);
  // Gone, or another image came meanwhile.
  if (!self || self->shownImage_ != image) co_return;
  self->photo_->setImage(result.image);
  // Set for a failed decode too: decoded with a null pixmap is how refresh() recognises failure.
  self->decoded_ = true;
  self->refresh();
}

QString TicketGalleryFullImageView::assetGalleryId() const { return property("asset_gallery_id").toString(); }

void TicketGalleryFullImageView::changeEvent(QEvent* event) {
  reactive::Page::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) refresh();
}

// Can be called at any time: it works from the controller's state and the two decode members, and
// starts a decode only when the image text differs from the last one.
void TicketGalleryFullImageView::refresh() {
  const AppLocalizations texts(QLocale().name());
  const TicketPageState state = controller_->state();
  using Status = TicketPageState::Status;
  if (state.status == Status::loading) {
    body_->setCurrentIndex(0);
  } else if (state.status == Status::error) {
    message_->setText(state.error);
    body_->setCurrentIndex(1);
  } else if (state.status == Status::empty || !controller_->fullImage) {
    message_->setText(texts.noImage());
    body_->setCurrentIndex(1);
  } else {
    const QString& image = controller_->fullImage->image;
    if (image != shownImage_) {
      // Both members are set before the decode starts, because decode() compares its text with
      // shownImage_ when it resumes and drops the result if they differ.
      shownImage_ = image;
      decoded_ = false;
      startDetached(decode(image));
    }
    if (!decoded_) {
      body_->setCurrentIndex(0);
    } else if (photo_->pixmap().isNull()) {
      message_->setText(texts.failed());
      body_->setCurrentIndex(1);
    } else {
      body_->setCurrentIndex(2);
    }
  }
  // Keeps the button above the stack it overlaps.
  back_->raise();
}
