#include "route_context.h"
#include "routes.h"

namespace standin {

void registerAlertRoutes(RouteContext& context) { (void)context; }

}  // namespace standin
