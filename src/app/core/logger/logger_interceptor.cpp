#include "app/core/logger/logger_interceptor.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <deque>
#include <string_view>
#include <vector>

namespace {

#ifdef NDEBUG
constexpr bool kReleaseBuild = true;
#else
constexpr bool kReleaseBuild = false;
#endif

const QString kHidden = QStringLiteral("***");

// Names a server may give a secret, matched whole and case-insensitively.
const QString kSecretKeys = QStringLiteral(
    "[\\w.-]*(?:token|password|passwd)[\\w.-]*|secret|api_key|set-cookie|cookie|otp|pin|"
    "proxy-authorization|authorization");

// Names of a person's own data (how to reach them, who they are, their picture), hidden as
// secrets are: a debug log is passed around, the people in it did not agree to that. Records name
// people too: who a ticket or a report's row is assigned to ("assigned_user", "assigned_to"), who
// made or acted on it ("created_by", "action_by"), the owner and property manager of a building,
// tower, floor or room, and a building's operator.
const QString kPersonalKeys = QStringLiteral(
    "e-?mail[\\w.-]*|[\\w.-]*_e-?mail|user_?name|login_?name|(?:first|last|full|middle|display)_?name|"
    "[\\w.-]*(?:phone|avatar|photo)[\\w.-]*|mobile(?:_?(?:no|number))?|profile_?image|job_?title|designation|"
    "address|birth_?date|date_of_birth|assigned_?to|operator(?:_?name)?|"
    "(?:[\\w.-]*_)?(?:[a-z]+ed|action)_?(?:by|user)(?:_?name)?|[\\w.-]*(?:owner|manager)(?:_?name)?");

// In an object that describes a person (it carries one of these), "name" and "title" are that
// person's name and job title; elsewhere they name a ticket, an alert or a module and stay. A user
// id alone marks nothing: every record of a signed-in user's modules and tabs carries one.
const QString kPersonMarkers =
    QStringLiteral("e-?mail|user_?name|login_name|profile_?image|avatar|[\\w.-]*access_token");
const QString kPersonNameKeys = QStringLiteral("name|title");

bool isHiddenKey(std::string_view key) {
  static const QRegularExpression hidden(QStringLiteral("^(?:%1|%2)$").arg(kSecretKeys, kPersonalKeys),
                                         QRegularExpression::CaseInsensitiveOption);
  return hidden.match(QString::fromUtf8(key.data(), qsizetype(key.size()))).hasMatch();
}

bool describesPerson(const http::Json& object) {
  static const QRegularExpression marker(QStringLiteral("^(?:%1)$").arg(kPersonMarkers),
                                         QRegularExpression::CaseInsensitiveOption);
  for (const auto& item : object.items())
    if (marker.match(QString::fromStdString(item.key())).hasMatch()) return true;
  return false;
}

bool isPersonNameKey(std::string_view key) {
  static const QRegularExpression name(QStringLiteral("^(?:%1)$").arg(kPersonNameKeys),
                                       QRegularExpression::CaseInsensitiveOption);
  return name.match(QString::fromUtf8(key.data(), qsizetype(key.size()))).hasMatch();
}

// Pretty-prints JSON as dump(2) would, with the values of secret keys hidden, and stops at a
// budget. It walks with a stack of its own, so no depth of input can exhaust the call stack, and
// its work ends with the budget whatever the size of the input. A string that holds a JSON text
// (a body sent as text) is printed as that JSON, so its secrets are found by key too.
class LogPrinter {
 public:
  explicit LogPrinter(std::size_t budget) : budget_(budget) {}

  QString print(const http::Json& root) {
    value(root);
    while (!stack_.empty() && out_.size() < budget_) {
      Level& top = stack_.back();
      const bool isObject = top.node->is_object();
      if (top.next == top.node->cend()) {
        newline(stack_.size() - 1);
        out_ += isObject ? '}' : ']';
        stack_.pop_back();
        continue;
      }
      if (top.next != top.node->cbegin()) out_ += ',';
      newline(stack_.size());
      const auto item = top.next++;  // `top` may move when value() opens a level
      if (isObject) {
        text(item.key());
        out_ += ": ";
        if (isHiddenKey(item.key()) || (top.person && isPersonNameKey(item.key()))) {
          out_ += '"' + kHidden.toStdString() + '"';
          continue;
        }
      }
      value(*item);
    }
    if (out_.size() > budget_ || !stack_.empty()) {
      out_.resize(std::min(out_.size(), budget_));
      out_ += "\n... (cut at " + std::to_string(budget_) + " characters)";
    }
    return QString::fromUtf8(out_.data(), qsizetype(out_.size()));
  }

 private:
  struct Level {
    const http::Json* node;
    http::Json::const_iterator next;
    bool person;  // an object describing a person: its name and title are hidden too
  };

  std::size_t left() const { return out_.size() < budget_ ? budget_ - out_.size() : 0; }

  void newline(std::size_t depth) {
    out_ += '\n';
    out_.append(std::min(2 * depth, left()), ' ');
  }

  // A string, cut to what the budget can still take, escaped as JSON.
  void text(std::string_view s) {
    const std::string cut(s.substr(0, left()));
    out_ += http::Json(cut).dump(-1, ' ', false, http::Json::error_handler_t::replace);
  }

  void value(const http::Json& v) {
    if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      const auto first = s.find_first_not_of(" \t\r\n");
      if (first != std::string::npos && (s[first] == '{' || s[first] == '[') && s.size() <= left()) {
        http::Json parsed = http::Json::parse(s, nullptr, false);
        if (parsed.is_structured()) {
          embedded_.push_back(std::move(parsed));
          value(embedded_.back());
          return;
        }
      }
      text(s);
    } else if (v.is_structured() && !v.empty()) {
      out_ += v.is_object() ? '{' : '[';
      stack_.push_back({&v, v.cbegin(), v.is_object() && describesPerson(v)});
    } else {
      out_ += v.dump(-1, ' ', false, http::Json::error_handler_t::replace);
    }
  }

  std::size_t budget_;
  std::string out_;
  std::vector<Level> stack_;
  std::deque<http::Json> embedded_;  // parsed JSON texts; a deque keeps them in place
};

// The URL without query, fragment or user info.
QString target(const http::RequestOptions& options) {
  return options.uri().toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

}  // namespace

LoggerInterceptor::LoggerInterceptor() : LoggerInterceptor(category()) {}

LoggerInterceptor::LoggerInterceptor(const QLoggingCategory& category) : category_(category) {}

const QLoggingCategory& LoggerInterceptor::category() {
  static const QLoggingCategory category("veltrane.network", defaultSeverity(kReleaseBuild));
  return category;
}

QtMsgType LoggerInterceptor::defaultSeverity(bool releaseBuild) { return releaseBuild ? QtFatalMsg : QtDebugMsg; }

// Lines are built only when they will be written: answers can be large.
void LoggerInterceptor::onRequest(http::RequestOptions& options) {
  if (category_.isInfoEnabled()) {
    write(QtInfoMsg, QString::fromLatin1(options.method) + QStringLiteral(" request => ") + target(options));
  }
  if (options.data && category_.isDebugEnabled()) write(QtDebugMsg, QStringLiteral("Body: ") + logged(*options.data));
}

void LoggerInterceptor::onResponse(http::Response& response) {
  if (!category_.isDebugEnabled()) return;
  write(QtDebugMsg, QStringLiteral("StatusCode: %1, Data: ").arg(response.statusCode) + logged(response.data));
}

void LoggerInterceptor::onError(http::TransportError& error) {
  if (category_.isCriticalEnabled()) {
    write(QtCriticalMsg, QString::fromLatin1(error.requestOptions().method) + QStringLiteral(" request => ") +
                             target(error.requestOptions()));
  }
  if (category_.isDebugEnabled()) {
    write(QtDebugMsg, QStringLiteral("Error: ") + error.error().left(kMaxLoggedChars) + QStringLiteral(", Message: ") +
                          error.message().left(kMaxLoggedChars));
  }
}

QString LoggerInterceptor::logged(const http::Json& data) {
  return LogPrinter(std::size_t(kMaxLoggedChars)).print(data);
}

QString LoggerInterceptor::redactedText(const QString& text) {
  using RE = QRegularExpression;
  static const RE bearer(QStringLiteral("\\b(Bearer)\\s+[^\\s\"',;]+"), RE::CaseInsensitiveOption);
  static const RE header(
      QStringLiteral("(?<![\\w-])(proxy-authorization|authorization|set-cookie|cookie)(\\s*:\\s*)[^\\r\\n]*"),
      RE::CaseInsensitiveOption);
  static const RE assignment(QStringLiteral("(?<![\\w.-])(%1|%2)=[^&\\s#\"']*").arg(kSecretKeys, kPersonalKeys),
                             RE::CaseInsensitiveOption);
  static const RE quoted(
      QStringLiteral("\"(%1|%2)\"(\\s*:\\s*)(?:\"(?:[^\"\\\\]|\\\\.)*\"|[\\w.+-]+)").arg(kSecretKeys, kPersonalKeys),
      RE::CaseInsensitiveOption);
  static const RE userInfo(QStringLiteral("\\b([a-z][a-z0-9+.-]*://)[^/\\s@\"'?#]+@"), RE::CaseInsensitiveOption);
  QString result = text;
  result.replace(bearer, QStringLiteral("\\1 ") + kHidden);
  result.replace(header, QStringLiteral("\\1\\2") + kHidden);
  result.replace(assignment, QStringLiteral("\\1=") + kHidden);
  result.replace(quoted, QStringLiteral("\"\\1\"\\2\"") + kHidden + QStringLiteral("\""));
  result.replace(userInfo, QStringLiteral("\\1") + kHidden + QStringLiteral("@"));
  return result;
}

void LoggerInterceptor::write(QtMsgType type, const QString& line) const {
  const QString safe = redactedText(line);
  switch (type) {
    case QtDebugMsg: qCDebug(category_).noquote() << safe; break;
    case QtInfoMsg: qCInfo(category_).noquote() << safe; break;
    case QtWarningMsg: qCWarning(category_).noquote() << safe; break;
    default: qCCritical(category_).noquote() << safe; break;
  }
}
