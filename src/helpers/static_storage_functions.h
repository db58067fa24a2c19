#pragma once

class MyPreferences;

// Loads the globals from the preferences: the four ticket flags, the user's time
// zone and the base URL.
void staticStorage();
void staticStorage(const MyPreferences& preferences);
