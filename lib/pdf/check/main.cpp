// Opens one PDF the way the program is about to, in a process of its own that the program can
// end: a hostile file (a page tree that lists itself, a million pages, a stream that unpacks
// to gigabytes) hangs or exhausts this process, never the program.
//   veltrane-pdf-check --text|--render FILE   (the password, if any, on standard input)
// Exit status: 0 the file opens and every page reads, 2 no readable PDF, 3 wrong password,
// 4 bad arguments. Anything else (killed, out of memory) counts as a refusal.
#include <QCoreApplication>
#include <QFile>
#include <QPdfDocument>
#include <QSize>

#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr rlim_t kMemoryLimit = 300ull * 1024 * 1024;

void limitMemory() {
#if !defined(__SANITIZE_ADDRESS__)
  // Heap and anonymous mappings; the program also watches the resident size, which covers
  // builds (AddressSanitizer) where this limit cannot be set.
  const rlimit limit{kMemoryLimit, kMemoryLimit};
  setrlimit(RLIMIT_DATA, &limit);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  limitMemory();
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 3 || (arguments[1] != QLatin1String("--text") && arguments[1] != QLatin1String("--render")))
    return 4;
  QFile in;
  QByteArray password;
  if (in.open(stdin, QIODevice::ReadOnly)) password = in.readAll();
  QPdfDocument document;
  document.setPassword(QString::fromUtf8(password));
  document.load(arguments[2]);
  if (document.status() != QPdfDocument::Status::Ready)
    return document.error() == QPdfDocument::Error::IncorrectPassword ? 3 : 2;
  const bool render = arguments[1] == QLatin1String("--render");
  // Every page once, as the viewer draws it or as the extractor reads it: a small picture
  // decodes its content and images as a large one does.
  for (int page = 0; page < document.pageCount(); ++page) {
    if (render) document.render(page, QSize(24, 32));
    else document.getAllText(page);
  }
  std::printf("%d\n", document.pageCount());
  return 0;
}
