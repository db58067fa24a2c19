#include "app/ui/view/alert/alert_attachment_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controller/alert/alert_attachment_controller.h"
#include "app/controller/shared/route_arguments.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/view/alert/my_pdf_view.h"
#include "app/ui/view/shimmer/image_ui_loading_animation.h"
#include "app/ui/widget/decoded_photo.h"
#include "l10n/app_localizations.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"

namespace {

QToolButton* attachmentButton(const char* name, char32_t icon, const QString& text,
                              Qt::LayoutDirection direction = Qt::LeftToRight) {
  auto* button = new QToolButton;
  button->setObjectName(QLatin1String(name));
  button->setIcon(IconFont::themedIcon(icon, QPalette::HighlightedText, direction));
  button->setText(text);
  button->setToolTip(text);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setStyleSheet(
      QStringLiteral("QToolButton { background: palette(highlight); color: palette(highlighted-text);"
                     " border-radius: 18px; padding: 8px 16px; }"));
  return button;
}

}  // namespace

AlertAttachmentView::AlertAttachmentView(qint64 attachmentId, QWidget* parent)
    : reactive::Page(parent),
      controller_(findWithArguments<AlertAttachmentController>({{QStringLiteral("attachment_id"), attachmentId}})),
      body_(new QStackedWidget),
      message_(new QLabel),
      back_(attachmentButton("attachmentBack", 0xE5C4, QStringLiteral("Back"), Qt::LayoutDirectionAuto)),
      share_(attachmentButton("attachmentShare", 0xE80D, QStringLiteral("Share this item"))) {
  setObjectName(QLatin1String(kRouteName));
  ownController<AlertAttachmentController>();
  message_->setAlignment(Qt::AlignCenter);
  QFont font = message_->font();
  font.setPixelSize(14);
  message_->setFont(font);
  message_->setWordWrap(true);
  body_->addWidget(new ImageUiLoadingAnimation);
  body_->addWidget(message_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(back_);
  buttons->addSpacing(12);
  buttons->addWidget(share_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(body_, 1);
  layout->addLayout(buttons);

  connect(back_, &QToolButton::clicked, this, [] {
    if (reactive::Navigator* navigator = appNavigator()) navigator->back();
  });
  connect(share_, &QToolButton::clicked, this, [this] {
    // Called at once; the controller's task checks after its wait that the page is still there.
    startDetached([](AlertAttachmentController* controller, QRect anchor) -> QCoro::Task<> {
      co_await controller->shareFiles(anchor);
    }(controller_.get(), QRect(share_->mapToGlobal(QPoint(0, 0)), share_->size())));
  });
  controller_->status.subscribe(this, [this](const LoadStatus&) { refresh(); });
  controller_->isLoading.subscribe(this, [this](const bool&) { refresh(); });
  refresh();
}

void AlertAttachmentView::refresh() {
  const bool loading = controller_->isLoading();
  back_->setVisible(!loading);
  share_->setVisible(!loading);
  const LoadStatus status = controller_->status();
  switch (status.kind) {
    case LoadStatus::Kind::loading: body_->setCurrentIndex(0); return;
    case LoadStatus::Kind::empty:
      message_->setText(AppLocalizations(QLocale().name()).noImage());
      body_->setCurrentIndex(1);
      return;
    case LoadStatus::Kind::error:
      message_->setText(status.message);
      body_->setCurrentIndex(1);
      return;
    case LoadStatus::Kind::success: break;
  }
  if (content_) return;
  const auto& attachment = *controller_->alertAttachment();
  content_ = new QWidget;
  auto* column = new QVBoxLayout(content_);
  auto* name = new QLabel(attachment.attachmentName);
  name->setObjectName(QStringLiteral("attachmentName"));
  name->setTextFormat(Qt::PlainText);
  name->setAlignment(Qt::AlignCenter);
  QFont nameFont = name->font();
  nameFont.setPixelSize(25);
  nameFont.setBold(true);
  name->setFont(nameFont);
  column->addWidget(name);
  const QScreen* screen = this->screen();
  const int boxHeight = std::max(200, (screen ? screen->availableGeometry().height() : 800) - 200);
  QWidget* box = nullptr;
  if (attachment.attachmentType == AlertAttachmentType::image) {
    box = decodedPhoto(attachment.attachment, "attachmentPhoto", "attachmentRefused");
  } else if (attachment.attachmentType == AlertAttachmentType::pdf) {
    box = new MyPDFView(attachment.attachment);
  } else {
    box = new QWidget;
  }
  box->setFixedHeight(boxHeight);
  column->addWidget(box);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content_);
  body_->addWidget(scroll);
  body_->setCurrentWidget(scroll);
}
