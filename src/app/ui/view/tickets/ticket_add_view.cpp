/*
 * Builds the new-ticket form and keeps it in step with the controller. The constructor adds the
 * fields, binds them and connects the submit click to the controller's submit(). The single-line
 * field and the drop-downs use TicketFormView's binding functions, while the multi-line
 * description is wired by hand in both directions. The names given to the rows are used again to
 * hide them during loading and to set their captions, so they have to match throughout.
 */
#include "app/ui/view/tickets/ticket_add_view.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/controller/tickets/ticket_add_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/view/tickets/image_display.h"
#include "app/ui/view/tickets/ticket_form_view.h"
#include "app/ui/widget/app_bar.h"
#include "l10n/app_localizations.h"

TicketAddNewView::TicketAddNewView(reactive::Page* page, std::shared_ptr<TicketAddNewController> controller,
                                   QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      form_(new TicketFormView(page, controller_, true)),
      description_(new QPlainTextEdit) {
  setObjectName(QStringLiteral("ticketAddView"));
  const AppLocalizations texts(QLocale().name());
  subject_ = form_->addTextField(QStringLiteral("subject"), texts.subjectLabel());
  // Tab moves on to the next field; by default the editor would insert a tab character.
  description_->setTabChangesFocus(true);
  // Its lines keep to the page's leading edge, as the Subject's text does.
  keepToLeadingEdge(*description_);
  // Four lines high; longer texts scroll.
  description_->setFixedHeight(description_->fontMetrics().lineSpacing() * 4 + 16);
  form_->addField(QStringLiteral("description"), description_, texts.descriptionLabel());
  priority_ = form_->addDropDown(QStringLiteral("priority"), texts.priority());
  purpose_ = form_->addDropDown(QStringLiteral("purpose"), texts.purpose());
  datapointType_ = form_->addDropDown(QStringLiteral("datapointType"), texts.datapointType());
  datapoint_ = form_->addDropDown(QStringLiteral("datapoint"), texts.datapoint());
  datapoint_->setMaxVisibleItems(12);
  // Checked once, here: bytes that reach the controller later add no picture to an existing view.
  if (controller_->imageBytes) {
    image_ = new ImageDisplay(*controller_->imageBytes);
    form_->addWidget(image_);
  }

  TicketFormView::bindText(subject_, controller_->subject);
  // The text is set before textChanged is connected, so this first fill is not written back to the
  // controller.
  description_->setPlainText(controller_->description());
  connect(description_, &QPlainTextEdit::textChanged, this,
          [this] { controller_->description = description_->toPlainText(); });
  controller_->description.subscribe(this, [this](const QString& text) {
    // setPlainText() emits textChanged and resets the cursor and the undo history. When the user
    // types, the controller's new value equals the editor's text, so the comparison ends the round
    // trip here and the cursor stays in place.
    if (description_->toPlainText() != text) description_->setPlainText(text);
  });
  TicketFormView::bindDropDown(priority_, controller_->ticketPriorityList, controller_->selectedTicketPriority);
  TicketFormView::bindDropDown(purpose_, controller_->ticketPurposeList, controller_->selectedTicketPurpose);
  TicketFormView::bindDropDown(datapointType_, controller_->datapointTypeList, controller_->selectedDatapointType);
  TicketFormView::bindDropDown(datapoint_, controller_->datapointNameList, controller_->selectedDatapointName);
  form_->hideWhileLoading({QStringLiteral("priority"), QStringLiteral("purpose"), QStringLiteral("datapointType"),
                           QStringLiteral("datapoint")});
  connect(form_, &TicketFormView::submitClicked, this, [this] { startDetached(controller_->submit()); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(form_);
  retranslate();
}

void TicketAddNewView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // The subject takes the focus only if the controller's isManully is set, and only on the first
  // showing.
  if (controller_->isManully) subject_->setFocus();
}

void TicketAddNewView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
  QWidget::changeEvent(event);
}

// Also called at the end of the constructor, which leaves the title and the placeholders to it.
// The captions are set again by row name, so a language change reaches them too.
void TicketAddNewView::retranslate() {
  const AppLocalizations texts(QLocale().name());
  form_->appBar()->setTitle(texts.newTicket());
  const std::pair<const char*, QString> captions[] = {
      {"subject", texts.subjectLabel()}, {"description", texts.descriptionLabel()}, {"priority", texts.priority()},
      {"purpose", texts.purpose()},      {"datapointType", texts.datapointType()},  {"datapoint", texts.datapoint()},
  };
  for (const auto& [name, caption] : captions) form_->setCaption(QLatin1String(name), caption);
  subject_->setPlaceholderText(texts.subjectLabel());
  description_->setPlaceholderText(texts.descriptionLabel());
  priority_->setPlaceholderText(texts.priority());
  purpose_->setPlaceholderText(texts.purpose());
  datapointType_->setPlaceholderText(texts.datapointType());
  datapoint_->setPlaceholderText(texts.datapoint());
  form_->retranslateButtons();
}
