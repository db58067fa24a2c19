#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/data/model/tickets/ticket_master_model.h"
#include "reactive/list.h"
#include "reactive/value.h"

class AppBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TicketFormController;

namespace reactive {
class Page;
}

// What the ticket forms look like: an app bar, the fields one under the other, each with its
// check message beneath, and a row of Cancel (back without sending) and Submit. Submit is off
// while a post runs.
class TicketFormView : public QWidget {
  Q_OBJECT
 public:
  // `scrolls`: the fields scroll when the window is too low for them.
  TicketFormView(reactive::Page* page, std::shared_ptr<TicketFormController> controller, bool scrolls,
                 QWidget* parent = nullptr);

  AppBar* appBar() const { return appBar_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* submitButton() const { return submit_; }
  // The row of field `name` (the field and its check message), to hide it.
  QWidget* fieldRow(const QString& name) const { return rows_.value(name); }
  QLabel* checkLabel(const QString& name) const { return checks_.value(name); }

  // Fields named `name` below the others; `caption` above when not empty.
  QLineEdit* addTextField(const QString& name, const QString& caption = {});
  QComboBox* addDropDown(const QString& name, const QString& caption = {});
  // Any other field; the row is returned.
  QWidget* addField(const QString& name, QWidget* field, const QString& caption = {});
  void addWidget(QWidget* widget);
  void setCaption(const QString& name, const QString& caption);
  void retranslateButtons();
  // Hides the rows of `names` while the form's controller loads.
  void hideWhileLoading(const QStringList& names);

  // The field shows the value and sets it as typed.
  static void bindText(QLineEdit* field, reactive::Value<QString>& value);
  // The drop-down lists `items` (and the selection where it is not among them) and sets the
  // selection as chosen.
  static void bindDropDown(QComboBox* dropDown, reactive::List<std::shared_ptr<TicketMasterItem>>& items,
                           reactive::Value<std::optional<TicketMasterItem>>& selection);

 signals:
  void submitClicked();

 private:
  // Kept so that the fields' bindings never outlive what they bind to.
  std::shared_ptr<TicketFormController> controller_;
  AppBar* appBar_;
  QVBoxLayout* fields_;
  QPushButton* cancel_;
  QPushButton* submit_;
  QHash<QString, QWidget*> rows_;
  QHash<QString, QLabel*> checks_;
  QHash<QString, QLabel*> captions_;
};
