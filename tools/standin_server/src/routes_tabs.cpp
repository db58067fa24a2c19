#include "route_context.h"
#include "routes.h"

namespace standin {

void registerTabRoutes(RouteContext& context) { (void)context; }

}  // namespace standin
