#include "recordfmt/detail/result_set.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#if !defined(__wasi__)
#include <sys/file.h>
#include <sys/random.h>

#include <csignal>
#endif

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "recordfmt/detail/text_unit.hpp"
#include "recordfmt/diagnostics.hpp"

namespace recordfmt {
namespace {

constexpr std::size_t pathCapacity = PATH_MAX;
constexpr std::size_t nameCapacity = NAME_MAX;
// New files get 0666 less the umask, as any file a user creates.
constexpr mode_t newFileMode = 0666;
// Links followed before the name counts as a loop, as the kernel does.
constexpr int maxLinkHops = 40;
// Attempts at a hidden name not yet taken.
constexpr int maxNameAttempts = 16;

#if defined(__wasi__)
using SignalFlag = int;
#else
using SignalFlag = std::sig_atomic_t;
#endif

enum class Stage : std::uint8_t { Free, Writing, Finished };

// One result being replaced. The names live in static storage so that the
// signal handler can remove the hidden file without allocating.
struct PendingFile {
  volatile SignalFlag hiddenExists = 0;
  Stage stage = Stage::Free;
  std::int32_t unit = 0;
  std::array<char, pathCapacity> target{};
  std::array<char, pathCapacity> hidden{};
  std::array<char, maxFileNameLength + 1> resultName{};
};

std::array<PendingFile, maxUnits> pending{};
bool syncEnabled = true;
bool signalsPrepared = false;
bool fileSizeSignalIgnored = false;

// Bounded text assembly into a fixed buffer; false when it does not fit.
struct PathText {
  char *chars;
  std::size_t capacity;
  std::size_t size = 0;
  bool fits = true;
  void add(std::string_view text) {
    if (size + text.size() + 1 > capacity) {
      fits = false;
      return;
    }
    std::memcpy(chars + size, text.data(), text.size());
    size += text.size();
    chars[size] = '\0';
  }
  void addHex(std::uint64_t value, int digits) {
    std::array<char, 16> text{};
    for (int i = digits - 1; i >= 0; --i) {
      text[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 0xfU];
      value >>= 4U;
    }
    add({text.data(), static_cast<std::size_t>(digits)});
  }
  void addDecimal(std::uint64_t value) {
    std::array<char, 20> text{};
    std::size_t n = text.size();
    do {
      text[--n] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0);
    add({text.data() + n, text.size() - n});
  }
};

// The folder part of a path, "." when it has none.
std::string_view folderOf(const char *path) {
  const std::string_view p(path);
  const std::size_t slash = p.rfind('/');
  if (slash == std::string_view::npos) {
    return ".";
  }
  return slash == 0 ? p.substr(0, 1) : p.substr(0, slash);
}

std::string_view baseOf(const char *path) {
  const std::string_view p(path);
  const std::size_t slash = p.rfind('/');
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

// What the operating system offers around the hidden files. WebAssembly's
// system interface (the browser lab) has one process, no signals, no
// descriptor numbering of its own choosing, no owners and no locks: there the
// hidden file is still written and renamed into place, and the rest does
// nothing.
#if defined(__wasi__)
constexpr std::uint64_t processNumber() { return 0; }
int aboveConsoleStreams(int descriptor) { return descriptor; }
std::uint64_t entropyBits() { return 0; }
void keepOwnerAndMode(int, const struct stat &) {}
void lockFolder(int) {}
struct SignalMask {};
SignalMask holdTerminatingSignals() { return {}; }
void releaseTerminatingSignals(const SignalMask &) {}
void installSignalHandlers() {}
void ignoreFileSizeLimitSignal() {}
#else
constexpr mode_t permissionBits = 07777;
constexpr int firstFreeDescriptor = 3;
constexpr std::array<int, 3> terminatingSignals{SIGINT, SIGTERM, SIGHUP};

std::uint64_t processNumber() { return static_cast<std::uint64_t>(::getpid()); }

std::uint64_t entropyBits() {
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) {
    return bits;
  }
  return 0;
}

// The replaced table keeps its owner (where allowed) and its permission bits.
void keepOwnerAndMode(int descriptor, const struct stat &existing) {
  if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
    [[maybe_unused]] const int owned = ::fchown(descriptor, existing.st_uid, existing.st_gid);
  }
  ::fchmod(descriptor, existing.st_mode & permissionBits);
}

void lockFolder(int folder) {
  while (::flock(folder, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// A terminating signal waits until the whole set is in place.
using SignalMask = sigset_t;
SignalMask holdTerminatingSignals() {
  sigset_t blocked{};
  sigset_t previous{};
  sigemptyset(&blocked);
  for (const int signal : terminatingSignals) {
    sigaddset(&blocked, signal);
  }
  ::sigprocmask(SIG_BLOCK, &blocked, &previous);
  return previous;
}
void releaseTerminatingSignals(const SignalMask &previous) { ::sigprocmask(SIG_SETMASK, &previous, nullptr); }

void ignoreFileSizeLimitSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

// Moves a descriptor to 3 or above, so that a console stream closed at start
// is never replaced by a result file.
int aboveConsoleStreams(int descriptor) {
  if (descriptor < 0 || descriptor >= firstFreeDescriptor) {
    return descriptor;
  }
  const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, firstFreeDescriptor);
  const int saved = errno;
  ::close(descriptor);
  errno = saved;
  return moved;
}

extern "C" void removeHiddenAndRaise(int signal) {
  const int saved = errno;
  discardResultFiles();
  errno = saved;
  // The handler was installed with SA_RESETHAND: the signal, blocked while the
  // handler runs, ends the process with its usual status once it returns.
  ::raise(signal);
}

// A terminating signal removes the hidden files first. A signal that the
// caller chose to ignore stays ignored.
void installSignalHandlers() {
  for (const int signal : terminatingSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
      continue;
    }
    struct sigaction cleanup {};
    cleanup.sa_handler = removeHiddenAndRaise;
    sigemptyset(&cleanup.sa_mask);
    for (const int other : terminatingSignals) {
      sigaddset(&cleanup.sa_mask, other);
    }
    cleanup.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &cleanup, nullptr);
  }
}

#endif

// Once per process.
void prepareSignals() {
  ignoreFileSizeSignal();
  if (signalsPrepared) {
    return;
  }
  signalsPrepared = true;
  installSignalHandlers();
}

enum class NameKind : std::uint8_t { Missing, Regular, InPlace };

// Follows a chain of symbolic links from `name` to the path the table is to
// replace, so that a link stays a link and its target gets the new table.
NameKind resolveTarget(const char *name, std::array<char, pathCapacity> &target, struct stat &status) {
  PathText path{target.data(), target.size()};
  path.add(name);
  for (int hop = 0; hop < maxLinkHops && path.fits; ++hop) {
    if (::lstat(target.data(), &status) != 0) {
      // Anything but a missing name is left to the open in place, which
      // reports it as before.
      return errno == ENOENT ? NameKind::Missing : NameKind::InPlace;
    }
    if (!S_ISLNK(status.st_mode)) {
      return S_ISREG(status.st_mode) ? NameKind::Regular : NameKind::InPlace;
    }
    std::array<char, pathCapacity> link{};
    const ssize_t n = ::readlink(target.data(), link.data(), link.size() - 1);
    if (n < 0) {
      return NameKind::InPlace;
    }
    link[static_cast<std::size_t>(n)] = '\0';
    if (link[0] == '/') {
      path.size = 0;
    } else {
      const std::string_view linkPath(target.data(), path.size);
      const std::size_t slash = linkPath.rfind('/');
      path.size = slash == std::string_view::npos ? 0 : slash + 1;
    }
    path.add({link.data(), static_cast<std::size_t>(n)});
  }
  return NameKind::InPlace;
}

// A device or a FIFO is written as it is. O_NONBLOCK makes a FIFO without a
// reader an open failure (ENXIO) instead of a wait; the writes then block as
// usual.
int openInPlace(const char *fileName) {
  const int descriptor =
      ::open(fileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, newFileMode);
  if (descriptor < 0) {
    return -1;
  }
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags >= 0) {
    ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  }
  return aboveConsoleStreams(descriptor);
}

std::uint64_t randomBits(std::uint64_t attempt) {
  const std::uint64_t bits = entropyBits();
  if (bits != 0) {
    return bits;
  }
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_nsec) * 0x9e3779b97f4a7c15ULL ^ attempt;
}

// ".<result name>.<pid>.<12 hex digits>.tmp" in the target's folder. The
// result name is cut short when the whole would exceed a file name's length.
bool composeHiddenName(const std::array<char, pathCapacity> &target, std::array<char, pathCapacity> &hidden,
                       std::uint64_t attempt) {
  std::array<char, 48> suffix{};
  PathText tail{suffix.data(), suffix.size()};
  tail.add(".");
  tail.addDecimal(processNumber());
  tail.add(".");
  constexpr int randomDigits = 12;
  tail.addHex(randomBits(attempt), randomDigits);
  tail.add(".tmp");
  std::string_view base = baseOf(target.data());
  const std::size_t room = nameCapacity - 1 - tail.size;
  base = base.substr(0, std::min(base.size(), room));
  PathText path{hidden.data(), hidden.size()};
  const std::string_view folder(target.data(), static_cast<std::size_t>(base.data() - target.data()));
  path.add(folder);
  path.add(".");
  path.add(base);
  path.add({suffix.data(), tail.size});
  return path.fits;
}

// The file being written for `unit`; a unit closed and opened again before
// the set is in place has a finished file besides, which stays in the set.
PendingFile *writingEntryOf(std::int32_t unit) {
  for (PendingFile &p : pending) {
    if (p.stage == Stage::Writing && p.unit == unit) {
      return &p;
    }
  }
  return nullptr;
}

int openHidden(PendingFile &entry, NameKind kind, const struct stat &existing) {
  if (kind == NameKind::Regular && ::faccessat(AT_FDCWD, entry.target.data(), W_OK, AT_EACCESS) != 0) {
    return -1; // a file its owner made read-only stays refused, as before
  }
  for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
    if (!composeHiddenName(entry.target, entry.hidden, static_cast<std::uint64_t>(attempt))) {
      errno = ENAMETOOLONG;
      return -1;
    }
    // Marked before it exists, so that a signal in between cannot leave it.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    entry.hiddenExists = 1;
    const int descriptor = ::open(entry.hidden.data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
    if (descriptor < 0) {
      const int saved = errno;
      entry.hiddenExists = 0;
      errno = saved;
      if (saved == EEXIST) {
        continue;
      }
      return -1;
    }
    if (kind == NameKind::Regular) {
      keepOwnerAndMode(descriptor, existing);
    }
    return aboveConsoleStreams(descriptor);
  }
  errno = EEXIST;
  return -1;
}

void unlockAndClose(std::array<int, maxUnits> &folders, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    ::close(folders[i]); // closing releases the lock
  }
}

} // namespace

int openResultFile(std::int32_t unit, const char *fileName) {
  prepareSignals();
  struct stat existing {};
  PendingFile *entry = nullptr;
  for (PendingFile &p : pending) {
    if (p.stage == Stage::Free && p.hiddenExists == 0) {
      entry = &p;
      break;
    }
  }
  if (entry == nullptr) {
    errno = EMFILE;
    return -1;
  }
  const NameKind kind = resolveTarget(fileName, entry->target, existing);
  if (kind == NameKind::InPlace) {
    return openInPlace(fileName);
  }
  entry->unit = unit;
  const std::size_t nameLength = std::min(std::strlen(fileName), static_cast<std::size_t>(maxFileNameLength));
  std::memcpy(entry->resultName.data(), fileName, nameLength);
  entry->resultName[nameLength] = '\0';
  entry->stage = Stage::Writing;
  const int descriptor = openHidden(*entry, kind, existing);
  if (descriptor < 0) {
    const int saved = errno;
    if (entry->hiddenExists != 0) {
      ::unlink(entry->hidden.data());
      entry->hiddenExists = 0;
    }
    entry->stage = Stage::Free;
    errno = saved;
  }
  return descriptor;
}

bool finishResultFile(std::int32_t unit, int descriptor) {
  PendingFile *entry = writingEntryOf(unit);
  if (entry == nullptr) {
    return true; // written in place
  }
  entry->stage = Stage::Finished;
  return !syncEnabled || ::fsync(descriptor) == 0;
}

void commitResultFiles() {
  const SignalMask previous = holdTerminatingSignals();

  // Lock each folder that receives a table, in one order (device, inode), so
  // that the sets of two runs are put in place one after the other.
  std::array<int, maxUnits> folders{};
  std::array<struct stat, maxUnits> identities{};
  std::size_t folderCount = 0;
  for (const PendingFile &p : pending) {
    if (p.stage != Stage::Finished) {
      continue;
    }
    std::array<char, pathCapacity> folderPath{};
    PathText path{folderPath.data(), folderPath.size()};
    path.add(folderOf(p.target.data()));
    const int folder = aboveConsoleStreams(::open(folderPath.data(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat identity {};
    if (folder < 0 || ::fstat(folder, &identity) != 0) {
      if (folder >= 0) {
        ::close(folder);
      }
      continue; // the rename below still works or reports
    }
    std::size_t at = 0;
    while (at < folderCount && (identities[at].st_dev < identity.st_dev || (identities[at].st_dev == identity.st_dev &&
                                                                            identities[at].st_ino < identity.st_ino))) {
      ++at;
    }
    if (at < folderCount && identities[at].st_dev == identity.st_dev && identities[at].st_ino == identity.st_ino) {
      ::close(folder);
      continue;
    }
    for (std::size_t i = folderCount; i > at; --i) {
      folders[i] = folders[i - 1];
      identities[i] = identities[i - 1];
    }
    folders[at] = folder;
    identities[at] = identity;
    ++folderCount;
  }
  for (std::size_t i = 0; i < folderCount; ++i) {
    lockFolder(folders[i]);
  }

  for (PendingFile &p : pending) {
    if (p.stage != Stage::Finished) {
      continue;
    }
    if (::rename(p.hidden.data(), p.target.data()) != 0) {
      unlockAndClose(folders, folderCount);
      reportIoFailure(IoError::WriteError, p.unit, p.resultName.data());
    }
    p.hiddenExists = 0;
    p.stage = Stage::Free;
  }
  // The renames themselves reach the disk with their folders.
  for (std::size_t i = 0; i < folderCount; ++i) {
    if (syncEnabled) {
      ::fsync(folders[i]);
    }
  }
  unlockAndClose(folders, folderCount);
  releaseTerminatingSignals(previous);
}

void discardResultFiles() {
  for (PendingFile &p : pending) {
    if (p.hiddenExists != 0) {
      ::unlink(p.hidden.data());
      p.hiddenExists = 0;
    }
  }
}

void ignoreFileSizeSignal() {
  if (fileSizeSignalIgnored) {
    return;
  }
  fileSizeSignalIgnored = true;
  ignoreFileSizeLimitSignal();
}

void syncResultFiles(bool enabled) { syncEnabled = enabled; }

} // namespace recordfmt
