// Anchors the application library so it always has one source.
namespace veltrane {
const char* appVersion() { return "2.4.16"; }
}  // namespace veltrane
