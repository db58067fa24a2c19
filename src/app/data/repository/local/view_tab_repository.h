#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <memory>

#include "app/core/repository/base_repository.h"
#include "app/data/model/view_tab/reservation_view_tab_container_model.h"
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"

class ViewTabService;

// The server's lists read into records. A transport error becomes the user's message (a 401
// ends the session first); an answer that is not a list of well-formed objects throws
// FormatError, and nothing of that list is returned.
class ViewTabRepository : public BaseRepository {
  Q_OBJECT
 public:
  explicit ViewTabRepository(std::shared_ptr<ViewTabService> viewTabService);

  QCoro::Task<QList<std::shared_ptr<ReservationViewTabContainerModel>>> getReservationViewTabContainerList();
  QCoro::Task<QList<std::shared_ptr<ReservationViewTabGroupModel>>> getReservationViewTabGroupList();

  std::shared_ptr<ViewTabService> viewTabService;
};
