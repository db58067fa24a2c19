/*
 * Lays out the frame shared by ticket forms and ties its widgets to reactive controller values.
 * Fields are added by name after construction, and that name links a field's row, caption and
 * check label to the controller's messages. Submit is only passed on as a signal, so the owner
 * decides what is sent, while Cancel navigates back directly. The static bind functions copy the
 * current value into a widget first and then keep both sides in step.
 */
#include "app/ui/view/tickets/ticket_form_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/controller/tickets/ticket_form_controller.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/widget/app_bar.h"
#include "l10n/app_localizations.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"

namespace {

// Rebuilds the list and restores the selection. With items of ids 3, 5 and 8, a selection equal to
// the second gives index 1; one that equals none of them is appended and gets index 3. Without a
// selection the index stays -1.
void fillTicketDropDown(QComboBox* dropDown, const QList<std::shared_ptr<TicketMasterItem>>& items,
                        const std::optional<TicketMasterItem>& selection) {
  // Clearing and filling change the current index several times; listeners should not see these
  // passing states.
  const QSignalBlocker blocker(dropDown);
  dropDown->clear();
  int current = -1;
  for (const auto& item : items) {
    if (selection && *item == *selection) current = dropDown->count();
    dropDown->addItem(item->name, item->id);
  }
  if (selection && current < 0) {
    current = dropDown->count();
    dropDown->addItem(selection->name, selection->id);
  }
  // Needed even for -1, because Qt selects the first item by itself when an empty combo box is
  // filled.
  dropDown->setCurrentIndex(current);
}

}  // namespace

// Builds the frame with an empty title and no fields; the owner sets the title through appBar()
// and adds fields afterwards. The controller is copied rather than moved into the member, since
// the subscriptions below still use the parameter.
TicketFormView::TicketFormView(reactive::Page* page, std::shared_ptr<TicketFormController> controller, bool scrolls,
                               QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      appBar_(new AppBar(QString(), page, false)),
      fields_(new QVBoxLayout),
      cancel_(new QPushButton),
      submit_(new QPushButton) {
  cancel_->setObjectName(QStringLiteral("ticketFormCancel"));
  submit_->setObjectName(QStringLiteral("ticketFormSubmit"));
  submit_->setDefault(true);
  fields_->setContentsMargins(16, 16, 16, 16);
  fields_->setSpacing(8);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(16);
  buttons->addWidget(cancel_, 1);
  buttons->addWidget(submit_, 1);
  auto* body = new QWidget;
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 16);
  // The fields' layout goes in above the buttons while still empty, so fields added later still
  // land above the button row.
  bodyLayout->addLayout(fields_);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setContentsMargins(16, 0, 16, 0);
  buttonRow->addLayout(buttons);
  bodyLayout->addLayout(buttonRow);
  // Takes up the spare height, so fields and buttons stay together at the top.
  bodyLayout->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  if (scrolls) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ticketFormScroll"));
    // Lets the body follow the scroll area's width instead of staying at its own size hint.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
  } else {
    layout->addWidget(body, 1);
  }

  connect(cancel_, &QPushButton::clicked, this, [] {
    if (reactive::Navigator* navigator = appNavigator()) navigator->back();
  });
  connect(submit_, &QPushButton::clicked, this, &TicketFormView::submitClicked);
  controller->isSubmitting.subscribe(this, [this](bool submitting) { submit_->setEnabled(!submitting); });
  // Goes through the labels rather than the messages: a field missing from the new messages has
  // its old text cleared and its label hidden, and a message for an unknown name is ignored. The
  // labels are looked up at each change, so fields added after construction are included.
  controller->checkMessages.subscribe(this, [this](const QHash<QString, QString>& messages) {
    for (auto it = checks_.cbegin(); it != checks_.cend(); ++it) {
      it.value()->setText(messages.value(it.key()));
      it.value()->setVisible(messages.contains(it.key()));
    }
  });
  retranslateButtons();
}

void TicketFormView::retranslateButtons() {
  const AppLocalizations texts(QLocale().name());
  cancel_->setText(texts.cancel());
  submit_->setText(texts.submit());
}

// Call this after the fields are added: each name is looked up in rows_ and its row used without a
// null check. The lambda holds its own copy of the names because the subscription outlives this
// call.
void TicketFormView::hideWhileLoading(const QStringList& names) {
  const auto show = [this, names](bool loading) {
    for (const QString& name : names) rows_.value(name)->setVisible(!loading);
  };
  // Applies the present loading state at once; the subscription then follows later changes.
  show(controller_->isLoading());
  controller_->isLoading.subscribe(this, show);
}

// Stacks caption, field and check label in one row, so hiding the row hides all three. Object
// names derive from the name: "comment" gives "commentRow", "commentCaption" and "commentCheck".
// Names must be unique within a form, because a second use replaces the earlier entries in the
// lookup tables.
QWidget* TicketFormView::addField(const QString& name, QWidget* field, const QString& caption) {
  field->setObjectName(name);
  auto* row = new QWidget;
  row->setObjectName(name + QStringLiteral("Row"));
  auto* layout = new QVBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  if (!caption.isEmpty()) {
    auto* label = new QLabel(caption);
    label->setObjectName(name + QStringLiteral("Caption"));
    label->setBuddy(field);
    captions_.insert(name, label);
    layout->addWidget(label);
  }
  layout->addWidget(field);
  auto* check = new QLabel;
  check->setObjectName(name + QStringLiteral("Check"));
  // The message is English on every page: it keeps to the page's leading edge.
  check->setAlignment(leadingEdge(*this) | Qt::AlignVCenter);
  // The theme's error colour, which reads on its page; a fixed red fell to 3.4:1 on the dark one.
  check->setForegroundRole(QPalette::BrightText);
  // Takes no room until the controller reports a message for this field.
  check->hide();
  layout->addWidget(check);
  checks_.insert(name, check);
  rows_.insert(name, row);
  fields_->addWidget(row);
  return row;
}

QLineEdit* TicketFormView::addTextField(const QString& name, const QString& caption) {
  auto* field = new QLineEdit;
  field->setMinimumHeight(40);
  keepToLeadingEdge(*field);
  addField(name, field, caption);
  return field;
}

QComboBox* TicketFormView::addDropDown(const QString& name, const QString& caption) {
  auto* dropDown = new QComboBox;
  dropDown->setMinimumHeight(40);
  addField(name, dropDown, caption);
  return dropDown;
}

void TicketFormView::addWidget(QWidget* widget) { fields_->addWidget(widget); }

// Works only for fields that were added with a non-empty caption; for others no label exists and
// the call does nothing.
void TicketFormView::setCaption(const QString& name, const QString& caption) {
  if (QLabel* label = captions_.value(name)) label->setText(caption);
}

// The lambdas hold a reference to the value, so it must outlive the field's connection.
void TicketFormView::bindText(QLineEdit* field, reactive::Value<QString>& value) {
  field->setText(value());
  connect(field, &QLineEdit::textChanged, field, [&value](const QString& text) { value = text; });
  value.subscribe(field, [field](const QString& text) {
    // Typing changes the value, which can report back here. Setting the same text again would move
    // the cursor to the end, so equal text is left alone.
    if (field->text() != text) field->setText(text);
  });
}

// Both sources trigger a full refill, since a change in either can alter which entry is current or
// whether an extra one is needed. The lists and selection are captured by reference and must
// outlive the drop-down's bindings.
void TicketFormView::bindDropDown(QComboBox* dropDown, reactive::List<std::shared_ptr<TicketMasterItem>>& items,
                                  reactive::Value<std::optional<TicketMasterItem>>& selection) {
  const auto refill = [dropDown, &items, &selection] { fillTicketDropDown(dropDown, items(), selection()); };
  refill();
  items.subscribe(dropDown, [refill](const auto&) { refill(); });
  selection.subscribe(dropDown, [refill](const auto&) { refill(); });
  // Qt emits activated for user choices only, so refilling never writes the selection back. The
  // entry's id is looked up in the current items; picking the extra entry for a selection not in
  // the list finds no match and leaves the selection as it is.
  connect(dropDown, &QComboBox::activated, dropDown, [dropDown, &items, &selection](int index) {
    const qint64 id = dropDown->itemData(index).toLongLong();
    for (const auto& item : items())
      if (item->id == id) {
        selection = *item;
        return;
      }
  });
}
