#include "route_context.h"
#include "routes.h"

namespace standin {

void registerPasswordRoutes(RouteContext& context) { (void)context; }

}  // namespace standin
