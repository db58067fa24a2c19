#pragma once

// Registers the fifteen box wrappers in the dependency container, each created now
// with the preferences wrapper. A second call keeps the first registrations.
void registerBoxWrappers();
