#include "SafeFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {

int ReadRegularFile(const std::string& path, std::size_t limit, std::string& out) {
  out.clear();
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return err;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  }
  int err = 0;
  std::size_t got = 0;
  std::size_t want = limit;
  if (st.st_size >= 0 && static_cast<unsigned long long>(st.st_size) < want) want = static_cast<std::size_t>(st.st_size);
  out.resize(want);
  while (got < limit) {
    if (got == out.size()) out.resize(std::min(limit, out.size() + 4096));  // the file grew meanwhile
    const ssize_t r = ::read(fd, out.data() + got, out.size() - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  ::close(fd);
  out.resize(got);
  if (err != 0) out.clear();
  return err;
}

namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return "./";
  return path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes all of `size` bytes at `offset`.
int WriteAllAt(int fd, const unsigned char* p, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t w = ::pwrite(fd, p + done, size - done, offset + static_cast<off_t>(done));
    if (w < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (w == 0) return EIO;
    done += static_cast<std::size_t>(w);
  }
  return 0;
}

int ReadAllAt(int fd, std::string& out, std::size_t size) {
  out.assign(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    const ssize_t r = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(done));
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (r == 0) break;  // shrunk meanwhile
    done += static_cast<std::size_t>(r);
  }
  out.resize(done);
  return 0;
}

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= path.size()) {
    std::size_t to = path.find('/', from);
    if (to == std::string::npos) to = path.size();
    if (to > from && path.compare(from, to - from, ".") != 0) out.push_back(path.substr(from, to - from));
    from = to + 1;
  }
  return out;
}

// Whether the link `link` (its lstat in `st`) in the folder `folder` may be
// followed: as the kernel's protection of shared folders decides, whether or
// not the system has it switched on. In a sticky folder that anyone may
// write, only the user's own links and the folder owner's are followed, so
// another user's planted link never chooses what this user writes.
bool MayFollow(const std::string& folder, const struct stat& st) {
  struct stat dir {};
  if (::stat(folder.c_str(), &dir) != 0) return false;
  const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
  return !shared || st.st_uid == ::geteuid() || st.st_uid == dir.st_uid;
}

// The file a name chosen by the user stands for: every link on the way (the
// folders' and the name's own) is followed the way the system follows it, a
// link's relative target counting from the link's own folder. `out` gets an
// absolute path through real folders only, whose last part is no link: a
// file, something else, or nothing yet (a file to create).
int ResolveChosen(const std::string& path, std::string& out) {
  constexpr int MaxLinks = 40;  // as many as the system itself follows
  std::string done;  // the real folders so far; "" is the root
  if (path.front() != '/') {
    std::vector<char> cwd(PATH_MAX);
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) return errno;
    done = cwd.data();
    if (done == "/") done.clear();
  }
  std::vector<std::string> todo = Components(path);
  std::reverse(todo.begin(), todo.end());  // next part at the back
  int links = 0;
  while (!todo.empty()) {
    const std::string part = std::move(todo.back());
    todo.pop_back();
    if (part == "..") {
      done.erase(std::min(done.size(), done.rfind('/')));
      continue;
    }
    const std::string next = done + "/" + part;
    struct stat st {};
    if (::lstat(next.c_str(), &st) != 0) {
      if (errno != ENOENT || !todo.empty()) return errno;
      done = next;
      break;
    }
    if (S_ISLNK(st.st_mode)) {
      if (++links > MaxLinks) return ELOOP;
      if (!MayFollow(done.empty() ? "/" : done, st)) return LinkOfAnotherUser;
      std::vector<char> target(PATH_MAX);
      const ssize_t n = ::readlink(next.c_str(), target.data(), target.size());
      if (n < 0) return errno;
      if (n == 0) return ENOENT;
      if (static_cast<std::size_t>(n) >= target.size()) return ENAMETOOLONG;
      const std::string to(target.data(), static_cast<std::size_t>(n));
      // The name itself linked to "folder/": that names no file to write,
      // even where no such folder exists yet.
      if (todo.empty() && to.back() == '/') return EISDIR;
      if (to.front() == '/') done.clear();
      const std::vector<std::string> more = Components(to);
      todo.insert(todo.end(), more.rbegin(), more.rend());
      continue;
    }
    if (!todo.empty() && !S_ISDIR(st.st_mode)) return ENOTDIR;
    done = next;
  }
  out = done.empty() ? "/" : done;
  return 0;
}

// Whether the existing file `st` at `path` may be replaced: refused as a
// plain open for writing would refuse it, or with EACCES when nobody at all
// may write it.
int CheckWritable(const std::string& path, const struct stat& st) {
  // The rename would replace even a write-protected file, since only the
  // folder's permissions count for it; the target's own must count too.
  // The system's reason is kept: EROFS, EPERM for an immutable file.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  // The superuser passes every access check, yet a file without a single
  // write bit was made read-only on purpose: it is kept for him as well.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  return 0;
}

// Makes the rename itself durable: without it a power cut can bring back
// the old file, or none. Only where the folder can be opened: in a folder
// the user may write and search but not read, the rename is as safe as it
// gets there.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A private file created exclusively beside `path` (a link planted at any
// name it could choose is never followed, and two writers never share a
// file), with `mode` less the umask, which the system applies.
int CreateBeside(const std::string& path, mode_t mode, std::string& tmp, int& fd) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::string base = FolderOf(path) + "." + NameOf(path) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return EIO;
    tmp = base;
    for (unsigned char r : random) tmp += kLetters[r % (sizeof kLetters - 1)];
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// A new file renamed into place. `old`, when given, is the file it replaces:
// the new one takes its owner, group and mode, or ECANCELED says it cannot
// (the caller then writes the old file in place).
int ReplaceByRename(const std::string& path, const unsigned char* data, std::size_t size, const struct stat* old) {
  std::string tmp;
  int fd = -1;
  if (const int err = CreateBeside(path, old ? 0600 : 0666, tmp, fd); err != 0) return err;
  int err = 0;
  if (old) {
    // fchown before fchmod: a change of owner drops the set-user-ID bit.
    struct stat st {};
    if ((::fstat(fd, &st) != 0 || st.st_uid != old->st_uid || st.st_gid != old->st_gid) &&
        ::fchown(fd, old->st_uid, old->st_gid) != 0)
      err = ECANCELED;
    // The system may silently drop a set-group-ID bit this user may not give.
    if (err == 0 && (::fchmod(fd, old->st_mode & 07777) != 0 || ::fstat(fd, &st) != 0 ||
                     (st.st_mode & 07777) != (old->st_mode & 07777)))
      err = ECANCELED;
  }
  if (err == 0) err = WriteAllAt(fd, data, size, 0);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    return err;
  }
  SyncFolder(FolderOf(path));
  return 0;
}

// Writes the existing file `old` at `path` over itself, so that it keeps its
// owner, group, mode and every hard link. The space is reserved first (a
// full disk or a file-size limit then fails the save before a byte
// changed); a later failure writes the old bytes back.
int RewriteInPlace(const std::string& path, const unsigned char* data, std::size_t size, const struct stat& old) {
  // O_NOFOLLOW: a link put in the file's place since is not written through;
  // O_NONBLOCK: nor does a FIFO put there hold the save up.
  constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  bool keepOld = true;
  int fd = ::open(path.c_str(), O_RDWR | Flags);
  if (fd < 0 && errno == EACCES) {
    // A file the user may write but not read: the reserved space is all
    // that guards its old bytes.
    keepOld = false;
    fd = ::open(path.c_str(), O_WRONLY | Flags);
  }
  if (fd < 0) return errno;
  struct stat st {};
  int err = ::fstat(fd, &st) != 0 ? errno : 0;
  if (err == 0 && (!S_ISREG(st.st_mode) || st.st_dev != old.st_dev || st.st_ino != old.st_ino)) err = EAGAIN;
  const std::size_t oldSize = err == 0 ? static_cast<std::size_t>(st.st_size) : 0;
  std::string previous;
  if (err == 0 && keepOld) err = ReadAllAt(fd, previous, oldSize);
  if (err == 0 && size > oldSize) {
    err = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    // A failed reservation may have grown the file; its old bytes are as they were.
    if (err != 0) {
      [[maybe_unused]] const int ignored = ::ftruncate(fd, static_cast<off_t>(oldSize));
    }
  }
  if (err != 0) {
    ::close(fd);
    return err;
  }
  err = WriteAllAt(fd, data, size, 0);
  if (err == 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) err = errno;
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (err != 0 && keepOld) {
    // As much of the old file as the system takes back, in its old length.
    WriteAllAt(fd, reinterpret_cast<const unsigned char*>(previous.data()), previous.size(), 0);
    [[maybe_unused]] const int ignored = ::ftruncate(fd, static_cast<off_t>(previous.size()));
    ::fsync(fd);
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

}  // namespace

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

int WriteFileAtomic(const std::string& target, const void* data, std::size_t size, TargetName name) {
  if (target.empty() || target.back() == '/') return EISDIR;
  std::string path = target;
  if (name == TargetName::Chosen) {
    if (const int err = ResolveChosen(target, path); err != 0) return err;
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return errno;
    return ReplaceByRename(path, bytes, size, nullptr);
  }
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) {
    // A chosen FIFO, socket or device is left as it is; at a fixed name
    // anything but a folder is replaced by the file, a link whatever it names.
    if (name == TargetName::Chosen) return EINVAL;
    return ReplaceByRename(path, bytes, size, nullptr);
  }
  if (const int err = CheckWritable(path, st); err != 0) return err;
  if (st.st_nlink == 1) {
    const int err = ReplaceByRename(path, bytes, size, &st);
    // A folder the user may not write, or a file the new one cannot match.
    if (err != ECANCELED && err != EACCES) return err;
  }
  return RewriteInPlace(path, bytes, size, st);
}

namespace {

// An errno value and its text.
struct ErrnoText {
  int code;
  const char* text;
};

template <std::size_t N>
const char* FindText(const ErrnoText (&table)[N], int err) {
  for (const ErrnoText& e : table)
    if (e.code == err) return e.text;
  return nullptr;
}

}  // namespace

std::string SysErrorText(int err) {
  // The programs speak Russian whatever the system's locale, so the errors
  // a file command can meet have texts of their own here.
  static const ErrnoText kTexts[] = {
      {EPERM, "Операция не позволена"},
      {ENOENT, "Нет такого файла или каталога"},
      {EIO, "Ошибка ввода-вывода"},
      {ENXIO, "Нет такого устройства или адреса"},
      {EBADF, "Неверный дескриптор файла"},
      {EAGAIN, "Ресурс временно недоступен"},
      {ENOMEM, "Недостаточно памяти"},
      {EACCES, "Отказано в доступе"},
      {EBUSY, "Устройство или ресурс занято"},
      {EEXIST, "Файл существует"},
      {EXDEV, "Неверная ссылка между устройствами"},
      {ENODEV, "Нет такого устройства"},
      {ENOTDIR, "Это не каталог"},
      {EISDIR, "Это каталог"},
      {EINVAL, "Недопустимый аргумент"},
      {ENFILE, "Слишком много открытых файлов в системе"},
      {EMFILE, "Слишком много открытых файлов"},
      {ETXTBSY, "Текстовый файл занят"},
      {EFBIG, "Файл слишком велик"},
      {ENOSPC, "На устройстве не осталось свободного места"},
      {EROFS, "Файловая система доступна только для чтения"},
      {EMLINK, "Слишком много ссылок"},
      {ENAMETOOLONG, "Слишком длинное имя файла"},
      {ELOOP, "Слишком много уровней символьных ссылок"},
      {EDQUOT, "Превышена дисковая квота"},
      {ESTALE, "Устаревший дескриптор файла"},
  };
  if (const char* text = FindText(kTexts, err)) return text;
  return "Системная ошибка " + std::to_string(err);
}

std::string WriteErrorReason(int err) {
  // The reasons a user meets when saving, in words that say what to do
  // about them; the rarer ones in the system's own words.
  static const ErrnoText kReasons[] = {
      {EISDIR, "на этом месте папка, а не файл"},
      {EINVAL, "это не обычный файл"},
      {LinkOfAnotherUser, "ссылка на него принадлежит другому пользователю"},
      {EACCES, "нет права записывать этот файл или его папку"},
      {EPERM, "нет права записывать этот файл или его папку"},
      {EROFS, "диск доступен только для чтения"},
      {ENOSPC, "на диске не осталось места"},
      {EDQUOT, "на диске не осталось места"},
      {EFBIG, "файл слишком велик"},
      {ENOENT, "такой папки нет"},
      {ENOTDIR, "такой папки нет"},
      {ENAMETOOLONG, "слишком длинное имя"},
      {ELOOP, "ссылки на этом пути замкнуты в круг"},
      {EMFILE, "открыто слишком много файлов"},
      {ENFILE, "открыто слишком много файлов"},
      {EIO, "диск не смог записать данные"},
  };
  if (const char* reason = FindText(kReasons, err)) return reason;
  std::string text = SysErrorText(err);
  // Within the sentence the system's text starts in lower case: Cyrillic
  // capitals are two bytes in UTF-8, "А".."П" D0 90..9F, "Р".."Я" D0 A0..AF.
  auto* b = reinterpret_cast<unsigned char*>(text.data());
  if (text.size() >= 2 && b[0] == 0xD0 && b[1] >= 0x90 && b[1] <= 0xAF) {
    if (b[1] < 0xA0) {
      b[1] += 0x20;
    } else {
      b[0] = 0xD1;
      b[1] -= 0x20;
    }
  }
  return text;
}

std::string WriteErrorText(const std::string& path, int err) {
  return "Не удалось записать файл «" + path + "»: " + WriteErrorReason(err) + ".";
}

}  // namespace plat
