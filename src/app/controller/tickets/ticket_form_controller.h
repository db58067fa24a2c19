#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "app/core/controller/base_controller.h"
#include "app/data/model/tickets/ticket_master_model.h"
#include "reactive/value.h"

class TicketListController;
class TicketRepository;

// What the ticket forms share: the repository, the one list they refresh, the check messages
// of the last Submit, and a Submit that runs once at a time.
class TicketFormController : public BaseController {
  Q_OBJECT
 public:
  static constexpr const char* kSucceededTitle = "Successed";
  using ItemList = QList<std::shared_ptr<TicketMasterItem>>;

  // The entry of `items` with `id`, if any.
  static std::optional<TicketMasterItem> itemOf(const ItemList& items, qint64 id);
  static std::optional<TicketMasterItem> firstOf(const ItemList& items);

  // True from a Submit that passed its checks until its reply is handled; Submit does nothing
  // meanwhile, so a double click posts once.
  reactive::Value<bool> isSubmitting{false};
  // The message of each field whose check failed at the last Submit, by the field's name.
  reactive::Value<QHash<QString, QString>> checkMessages;
  std::shared_ptr<TicketRepository> ticketRepository;
  std::shared_ptr<TicketListController> ticketListController;

 protected:
  explicit TicketFormController(std::shared_ptr<TicketRepository> ticketRepository);

  // Clears isSubmitting when the submit ends, whether the form is still there or not.
  class Submitting {
   public:
    explicit Submitting(TicketFormController* form) : form_(form) { form->isSubmitting = true; }
    Submitting(const Submitting&) = delete;
    Submitting& operator=(const Submitting&) = delete;
    ~Submitting() {
      if (form_) form_->isSubmitting = false;
    }

   private:
    QPointer<TicketFormController> form_;
  };

  // Shows `messages` under their fields; true when there are none and no submit runs.
  bool mayPost(const QHash<QString, QString>& messages);
  static void showFailed(const QString& message);
  // Replaces the form by the ticket list.
  static void openTicketList();
};
