#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "app/constants/tab_update_type.h"
#include "app/data/model/view_tab/reservation_view_tab_group_response_model.h"

class TabService;

// Tells the server that a page was selected or (un)marked favourite. Transport errors reach
// the caller unchanged: the callers do not wait for the answer.
class TabRepository {
 public:
  explicit TabRepository(std::shared_ptr<TabService> tabService);

  // Posts {"group_id", "is_selected" | "is_favourite", "favourite_order"}.
  QCoro::Task<ReservationViewTabGroupResponseModel> updateReservationViewTab(TabUpdateType type, qint64 groupId,
                                                                             bool value, int favouriteOrder);

  std::shared_ptr<TabService> tabService;
};
