#include "app/controller/tickets/ticket_add_controller.h"

#include <QPointer>
#include <exception>

#include "app/constants/app_global.h"
#include "app/controller/tickets/ticket_list_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/core/controller/page_snackbar.h"
#include "app/data/model/tickets/ticket_add_images_model.h"
#include "app/data/repository/tickets/ticket_repository.h"
#include "reactive/container.h"

TicketAddNewController::TicketAddNewController(std::shared_ptr<TicketRepository> ticketRepository)
    : TicketEditFormController(std::move(ticketRepository)) {}

void TicketAddNewController::open(std::optional<TicketAddArguments> arguments) {
  arguments_ = std::move(arguments);
  if (arguments_) {
    isManully = false;
    subject = arguments_->subject;
    description = arguments_->description;
    if (arguments_->image && !arguments_->image->isEmpty()) imageBytes = arguments_->image;
  }
  startDetached(getMaster());
  selectedDatapointType.subscribe(this, [this](const std::optional<DatapointType>& type) { typeChosen(type); });
}

void TicketAddNewController::showLoading() { isLoading = masterLoading_ || datapointLoading_; }

QCoro::Task<> TicketAddNewController::getMaster() {
  QPointer<TicketAddNewController> self(this);
  masterLoading_ = true;
  showLoading();
  const auto repository = ticketRepository;
  TicketMasterModel master;
  try {
    master = co_await repository->getTicketMaster();
  } catch (const std::exception&) {
    // Nothing to choose from: the drop-downs stay hidden and Submit sends nothing.
    co_return;
  }
  if (!self) co_return;
  takePrioritiesAndPurposes(master);
  datapointTypeList.assign(master.datapointType);
  masterLoading_ = false;
  // Setting the type starts its datapoint load, which keeps the form loading.
  selectedDatapointType =
      arguments_ ? itemOf(master.datapointType, arguments_->datapointTypeId) : firstOf(master.datapointType);
  showLoading();
}

void TicketAddNewController::typeChosen(const std::optional<DatapointType>& type) {
  // Nothing of the former type's datapoints may be sent with the new type.
  ++datapointLoad_;
  selectedDatapointName = std::nullopt;
  datapointNameList.clear();
  datapointLoading_ = false;
  if (type) startDetached(getDatapointName(type->id));
  showLoading();
}

QCoro::Task<> TicketAddNewController::getDatapointName(qint64 typeId) {
  QPointer<TicketAddNewController> self(this);
  const int load = datapointLoad_;
  datapointLoading_ = true;
  showLoading();
  const auto repository = ticketRepository;
  QList<std::shared_ptr<TicketMasterItem>> datapoints;
  try {
    datapoints = co_await repository->getTicketDatapoint(typeId);
  } catch (const std::exception&) {
    co_return;
  }
  // A reply for a type that is no longer chosen is dropped.
  if (!self || load != datapointLoad_) co_return;
  datapointNameList.assign(datapoints);
  selectedDatapointName = arguments_ ? itemOf(datapoints, arguments_->datapointId) : firstOf(datapoints);
  datapointLoading_ = false;
  showLoading();
}

QCoro::Task<> TicketAddNewController::submit() {
  if (!mayPost(checks())) co_return;
  QPointer<TicketAddNewController> self(this);
  Submitting submitting(this);
  const auto repository = ticketRepository;
  const auto list = ticketListController;
  const bool uploads = !isManully && imageBytes && gUserAddTicketImage;
  const QByteArray image = imageBytes.value_or(QByteArray());

  TicketNewResponseModel reply;
  try {
    reply = co_await postTicket(0);
  } catch (const std::exception&) {
    // The repository has told what it had to (a 401 signs out); the input stays.
    co_return;
  }
  if (!self) co_return;
  if (!reply.status) {
    showFailed(reply.message);
    co_return;
  }
  showPageSnackbar(QLatin1String(kSucceededTitle), reply.message);
  startDetached(list->addTicket(reply.recordId));

  if (uploads) {
    auto model = std::make_shared<TicketAddImagesModel>();
    model->ticketId = reply.recordId;
    // The server expects this prefix whatever the picture's format.
    model->image = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(image.toBase64());
    reactive::Container::instance().put(std::move(model));
    try {
      const TicketAddImagesResponseModel imageReply = co_await repository->postTicketImageAdd();
      if (imageReply.status)
        showPageSnackbar(QLatin1String(kSucceededTitle) + QStringLiteral(" - ") + imageReply.message, reply.message);
      else showFailed(imageReply.message);
    } catch (const std::exception&) {
      // The ticket exists; a lost picture does not keep the user on the form.
    }
    if (!self) co_return;
  }
  openTicketList();
}
