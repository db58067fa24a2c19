#include "route_context.h"
#include "routes.h"

namespace standin {

void registerLoginRoutes(RouteContext& context) { (void)context; }

}  // namespace standin
