#include "route_context.h"
#include "routes.h"

namespace standin {

void registerModuleRoutes(RouteContext& context) { (void)context; }

}  // namespace standin
