#pragma once

namespace standin {

class RouteContext;

// One registration function per endpoint family.
void registerAccessRoutes(RouteContext& context);  // ping
void registerTestRoutes(RouteContext& context);    // echo for the client's own tests
void registerLogoutRoutes(RouteContext& context);  // sign-out

}  // namespace standin
