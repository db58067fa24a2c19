#pragma once

namespace boxstore {
class BoxStore;
}

// Sets the store folder (the box folder under the documents folder) and registers
// the record adapters of type ids 0 to 40. Called once at start-up, before any box
// with records is opened; a second call fails at its first adapter.
void registerBoxAdapters(boxstore::BoxStore& store);

// The push-message background context: the same folder, and only the inbox message
// and its type, each when its type id has no adapter yet.
void registerRemoteMessageAdapters(boxstore::BoxStore& store);

// Phones pick their display mode with the highest refresh rate once the adapters are
// registered. The desktop has nothing to do, so this is a no-op until a phone build exists.
void startOptimalDisplayModeOnPhone();
