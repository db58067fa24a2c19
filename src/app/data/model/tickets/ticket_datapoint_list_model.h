#pragma once

#include "app/data/model/tickets/ticket_master_model.h"

// One datapoint of a type, as "/datapoint-list" gives it: an id and a name.
using TicketDatapointListModel = TicketMasterItem;
