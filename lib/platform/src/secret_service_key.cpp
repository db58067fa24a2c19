/*
 * Keeps a key in the desktop's Secret Service by turning libsecret's asynchronous calls into
 * blocking ones with a deadline. Connecting opens the session bus and then a service on a private
 * GLib main context, and lookups and stores reuse that context and service. One helper turns the
 * context by hand until the answer or the deadline comes, and its callers then collect the outcome
 * with the matching finish function. Keys travel as Base64 text and are found again by the store
 * path.
 */
#include "secret_service_key.h"

// GLib's headers name struct members "signals"; Qt's keywords must not be macros meanwhile.
#pragma push_macro("signals")
#pragma push_macro("slots")
#pragma push_macro("emit")
#undef signals
#undef slots
#undef emit
#include <libsecret/secret.h>
#pragma pop_macro("emit")
#pragma pop_macro("slots")
#pragma pop_macro("signals")

#include <functional>

namespace platform {
namespace {

// The schema name and the "store" attribute together identify an item, so changing either would
// leave keys that are already stored unfound. The entry with the null name ends the attribute
// list.
const SecretSchema kSchema = {"org.veltrane.SecureStoreKey",
                              SECRET_SCHEMA_NONE,
                              {{"store", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                              0,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr};

// One call in flight. Left behind when the caller stops waiting; the late answer then frees it.
struct PendingCall {
  // A reference of its own, handed on to the caller of runBounded.
  GAsyncResult* result = nullptr;
  bool done = false;
  // Once this is set, the callback owns the struct and must delete it.
  bool abandoned = false;
};

void onCallDone(GObject*, GAsyncResult* result, gpointer data) {
  auto* call = static_cast<PendingCall*>(data);
  if (call->abandoned) {
    delete call;
    return;
  }
  // GLib drops its reference after the callback returns, so one is taken to keep the result until
  // the finish call.
  call->result = G_ASYNC_RESULT(g_object_ref(result));
  call->done = true;
}

// Cancelling does not end the wait by itself. The operation normally completes with a "cancelled"
// error through onCallDone, and the finish function then reports that error.
gboolean cancelCall(gpointer cancellable) {
  g_cancellable_cancel(G_CANCELLABLE(cancellable));
  return G_SOURCE_REMOVE;
}

gboolean giveUp(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return G_SOURCE_REMOVE;
}

using StartCall = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

// Runs one asynchronous call on `context` (a main context of the caller's own, so that no other
// event of the program is handled meanwhile). At `timeout` the call is cancelled; a call that
// does not end soon after is left behind. The result (to unref) or null.
GAsyncResult* runBounded(GMainContext* context, std::chrono::milliseconds timeout, const StartCall& start) {
  // Operations started from here deliver their callback to this context. Without the push they
  // would answer on the thread's usual context, which the loop below does not run.
  g_main_context_push_thread_default(context);
  GCancellable* cancellable = g_cancellable_new();
  auto* call = new PendingCall;
  bool gaveUp = false;
  GSource* cancelTimer = g_timeout_source_new(guint(timeout.count()));
  g_source_set_callback(cancelTimer, cancelCall, cancellable, nullptr);
  g_source_attach(cancelTimer, context);
  // The extra 500 ms let a cancelled call report back. With the 3000 ms limit, cancelling comes at
  // 3000 ms and giving up at 3500 ms; only the latter yields null.
  GSource* giveUpTimer = g_timeout_source_new(guint(timeout.count() + 500));
  g_source_set_callback(giveUpTimer, giveUp, &gaveUp, nullptr);
  g_source_attach(giveUpTimer, context);

  // The operation must call back once with `call` as its data. Each iteration blocks until
  // something is ready, and the timers make sure that it wakes.
  start(cancellable, onCallDone, call);
  while (!call->done && !gaveUp) g_main_context_iteration(context, TRUE);

  // The timers must go before the return: one points at the local flag, and the context lives on
  // for later calls.
  g_source_destroy(cancelTimer);
  g_source_unref(cancelTimer);
  g_source_destroy(giveUpTimer);
  g_source_unref(giveUpTimer);
  g_main_context_pop_thread_default(context);
  g_object_unref(cancellable);
  GAsyncResult* result = call->result;
  // An abandoned call stays allocated until a later run of the same context delivers its answer.
  if (call->done) delete call;
  else call->abandoned = true;
  return result;
}

// Takes over the error and frees it, so the caller must not use it afterwards. The fallback serves
// only when there is no error object.
QString messageOf(GError* error, const char* fallback) {
  QString text = error ? QString::fromUtf8(error->message) : QString::fromLatin1(fallback);
  if (error) g_error_free(error);
  return text;
}

// The key is a literal and is not freed; the value is a copy that the table frees. The caller owns
// the table and must unref it.
GHashTable* attributesFor(const QString& storePath) {
  GHashTable* attributes = g_hash_table_new_full(g_str_hash, g_str_equal, nullptr, g_free);
  g_hash_table_insert(attributes, const_cast<char*>("store"), g_strdup(storePath.toUtf8().constData()));
  return attributes;
}

}  // namespace

// Holds one reference to each object. Fields still null are skipped, so an early return from
// connect cleans up whatever was opened so far.
struct SecretServiceKey::Impl {
  GMainContext* context = nullptr;
  GDBusConnection* bus = nullptr;
  SecretService* service = nullptr;
  ~Impl() {
    if (service) g_object_unref(service);
    if (bus) g_object_unref(bus);
    if (context) g_main_context_unref(context);
  }
};

SecretServiceKey::SecretServiceKey(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SecretServiceKey::~SecretServiceKey() = default;

// Each of the two steps has its own limit, so the worst case is about 7 seconds: twice 3000 ms
// plus the 500 ms grace.
std::unique_ptr<SecretServiceKey> SecretServiceKey::connect(QString& why) {
  auto impl = std::make_unique<Impl>();
  impl->context = g_main_context_new();
  GAsyncResult* busResult = runBounded(
      impl->context, kConnectTimeout,
      [](GCancellable* cancel, auto done, gpointer data) { g_bus_get(G_BUS_TYPE_SESSION, cancel, done, data); });
  if (!busResult) {
    why = QStringLiteral("no session bus answered within %1 ms").arg(kConnectTimeout.count());
    return nullptr;
  }
  GError* busError = nullptr;
  impl->bus = g_bus_get_finish(busResult, &busError);
  g_object_unref(busResult);
  if (!impl->bus) {
    why = messageOf(busError, "no session bus");
    return nullptr;
  }
  // The program goes on should the session bus go away (the default would end it).
  g_dbus_connection_set_exit_on_close(impl->bus, FALSE);

  // A service object of its own (not the shared default), which opens the transfer session.
  GAsyncResult* result = runBounded(impl->context, kConnectTimeout, [](GCancellable* cancel, auto done, gpointer data) {
    secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, cancel, done, data);
  });
  if (!result) {
    why = QStringLiteral("no Secret Service answered within %1 ms").arg(kConnectTimeout.count());
    return nullptr;
  }
  GError* error = nullptr;
  impl->service = secret_service_open_finish(result, &error);
  g_object_unref(result);
  if (!impl->service) {
    why = messageOf(error, "no service");
    return nullptr;
  }
  return std::unique_ptr<SecretServiceKey>(new SecretServiceKey(std::move(impl)));
}

// Only an answer without error and without value counts as missing. A time-out or an error gives
// failed, the default status, so that the caller does not take an unreachable key for an absent
// one.
SecretServiceKey::Lookup SecretServiceKey::lookup(const QString& storePath) const {
  GHashTable* attributes = attributesFor(storePath);
  SecretService* service = impl_->service;
  GAsyncResult* result = runBounded(impl_->context, kCallTimeout, [&](GCancellable* cancel, auto done, gpointer data) {
    secret_service_lookup(service, &kSchema, attributes, cancel, done, data);
  });
  g_hash_table_unref(attributes);
  if (!result) {
    qWarning("The desktop keyring did not answer within %lld ms", static_cast<long long>(kCallTimeout.count()));
    return {};
  }
  GError* error = nullptr;
  SecretValue* value = secret_service_lookup_finish(service, result, &error);
  g_object_unref(result);
  if (error) {
    qWarning("The desktop keyring could not be read: %s", qPrintable(messageOf(error, "")));
    return {};
  }
  if (!value) return {Status::missing, {}};
  gsize length = 0;
  const gchar* text = secret_value_get(value, &length);
  // Decoding copies the bytes, so the value can be released next. Invalid characters are skipped
  // rather than reported, which is why the caller has to check the key's length.
  const QByteArray key = QByteArray::fromBase64(QByteArray(text, qsizetype(length)));
  secret_value_unref(value);
  return {Status::found, key};
}

bool SecretServiceKey::store(const QString& storePath, const QByteArray& key) {
  GHashTable* attributes = attributesFor(storePath);
  // The length -1 means the text ends at its null byte. Raw key bytes may contain zeros and would
  // be cut short; as Base64 a 32-byte key is 44 plain characters.
  SecretValue* value = secret_value_new(key.toBase64().constData(), -1, "text/plain");
  SecretService* service = impl_->service;
  // An item with the same attributes is replaced, so storing again for the same path updates the
  // key.
  GAsyncResult* result = runBounded(impl_->context, kCallTimeout, [&](GCancellable* cancel, auto done, gpointer data) {
    secret_service_store(service, &kSchema, attributes, SECRET_COLLECTION_DEFAULT, "Veltrane secure store key", value,
                         cancel, done, data);
  });
  g_hash_table_unref(attributes);
  secret_value_unref(value);
  if (!result) {
    qWarning("The desktop keyring did not answer within %lld ms", static_cast<long long>(kCallTimeout.count()));
    return false;
  }
  GError* error = nullptr;
  const bool stored = secret_service_store_finish(service, result, &error);
  g_object_unref(result);
  if (!stored) qWarning("The desktop keyring could not keep the key: %s", qPrintable(messageOf(error, "refused")));
  return stored;
}

}  // namespace platform
