#pragma once

#include <exception>
#include <memory>
#include <optional>

#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include "app/controller/shared/load_status.h"
#include "reactive/list.h"
#include "reactive/value.h"

// What the power-usage controllers share: reading their filter options, and the status a
// report's answer leaves.

// The filter options `fetch` asks `repository` for. Without them no report can be asked for, so
// a failure shows its text in the controller's status instead of loading for good; then, and
// when the controller is gone by the answer, there is no result. The frame keeps the repository
// alive while it waits and holds the controller only weakly: with a result it is still alive.
template <class Controller, class Repository, class Filter>
QCoro::Task<std::optional<Filter>> usageFilterOf(Controller* controller, std::shared_ptr<Repository> repository,
                                                 QCoro::Task<Filter> (Repository::*fetch)()) {
  QPointer<Controller> self(controller);
  std::optional<Filter> filter;
  try {
    filter = co_await ((*repository).*fetch)();
  } catch (const std::exception& failure) {
    if (self) self->status = Controller::Status::error(LoadStatus::errorOf(failure).message);
    co_return std::nullopt;
  }
  if (!self) co_return std::nullopt;
  co_return filter;
}

// Appends the `options` to `list` and selects the one `pick` chooses from it; nothing without
// options.
template <class T, class Pick>
void fillUsageOptions(reactive::List<std::shared_ptr<T>>& list, reactive::Value<std::shared_ptr<T>>& selected,
                      const std::optional<QList<std::shared_ptr<T>>>& options, Pick pick) {
  if (!options || options->isEmpty()) return;
  list.update([&](auto& items) { items.append(*options); });
  selected = pick(list);
}

// "Status Failed" where the server says so, empty without rows, else the report itself.
template <class Status, class Model>
Status usageReportStatus(const std::shared_ptr<Model>& model) {
  if (!model->status) return Status::error(QStringLiteral("Status Failed"));
  if (model->tableData.isEmpty()) return Status::empty();
  return Status::success(model);
}
