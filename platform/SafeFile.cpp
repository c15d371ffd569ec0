#include "SafeFile.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>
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

// A descriptor of our own, closed when it goes out of scope.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(Fd&& other) noexcept : fd_(other.Release()) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = other.Release();
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;

  int Get() const { return fd_; }
  bool Ok() const { return fd_ >= 0; }
  int Release() { return std::exchange(fd_, -1); }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  // Closes now: for a written file the close may report a failed write.
  int Close() {
    const int fd = Release();
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
  }

 private:
  int fd_ = -1;
};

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

// Whether a path can only name a folder: "x/", "x/.", "x/..", ".", "..".
bool NamesAFolder(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  return last.empty() || last == "." || last == "..";
}

// The looked-at thing under a name: an O_PATH descriptor, which opens
// nothing (no FIFO waits, no device wakes) and follows no link, with its
// status.
int Look(int at, const char* name, Fd& fd, struct stat& st) {
  fd = Fd(::openat(at, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.Ok()) return errno;
  return ::fstat(fd.Get(), &st) != 0 ? errno : 0;
}

// A sticky folder anyone may write, such as /tmp.
bool SharedFolder(const struct stat& folder) {
  return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

// Whether a link in a folder may be followed: as the kernel's protection of
// shared folders decides, whether or not the system has it switched on. In a
// sticky folder that anyone may write, only the user's own links and the
// folder owner's are followed, so another user's planted link never chooses
// what this user writes.
bool MayFollow(const struct stat& folder, const struct stat& link) {
  return !SharedFolder(folder) || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Where a save goes, decided once on descriptors: the folder (held open, so
// that a folder renamed or swapped for a link afterwards redirects nothing:
// every later step is relative to it), the name in it, and what stood under
// that name when it was looked at (no descriptor: nothing yet).
struct Place {
  Fd folder;
  struct stat folderStat {};
  std::string name;
  Fd leaf;
  struct stat leafStat {};
};

// Walks `path` one name at a time from the working folder or the root.
// Every link on the way (the folders' and, for a chosen name, the name's own)
// is followed the way the system follows it, a link's relative target
// counting from the link's own folder, but only where MayFollow allows; the
// link that was judged is the one whose target is read. A fixed name's own
// link is the place itself.
int FindPlace(const std::string& path, TargetName kind, Place& place) {
  constexpr int MaxLinks = 40;  // as many as the system itself follows
  Fd folder;
  struct stat folderStat {};
  if (const int err = Look(AT_FDCWD, path.front() == '/' ? "/" : ".", folder, folderStat); err != 0) return err;
  std::vector<std::string> todo = Components(path);
  std::reverse(todo.begin(), todo.end());  // next part at the back
  int links = 0;
  while (!todo.empty()) {
    const std::string part = std::move(todo.back());
    todo.pop_back();
    const bool last = todo.empty();
    if (part == "..") {
      if (last) return EISDIR;
      if (const int err = Look(folder.Get(), "..", folder, folderStat); err != 0) return err;
      continue;
    }
    Fd next;
    struct stat st {};
    if (const int err = Look(folder.Get(), part.c_str(), next, st); err != 0) {
      if (err != ENOENT || !last) return err;
      place.name = part;  // a file to create: no leaf
      break;
    }
    if (S_ISLNK(st.st_mode) && !(last && kind == TargetName::Fixed)) {
      if (++links > MaxLinks) return ELOOP;
      if (!MayFollow(folderStat, st)) return LinkOfAnotherUser;
      std::vector<char> target(PATH_MAX);
      const ssize_t n = ::readlinkat(next.Get(), "", target.data(), target.size());
      if (n < 0) return errno;
      if (n == 0) return ENOENT;
      if (static_cast<std::size_t>(n) >= target.size()) return ENAMETOOLONG;
      const std::string to(target.data(), static_cast<std::size_t>(n));
      // The name itself linked to "folder/": that names no file to write,
      // even where no such folder exists yet.
      if (last && NamesAFolder(to)) return EISDIR;
      if (to.front() == '/') {
        if (const int err = Look(AT_FDCWD, "/", folder, folderStat); err != 0) return err;
      }
      const std::vector<std::string> more = Components(to);
      todo.insert(todo.end(), more.rbegin(), more.rend());
      continue;
    }
    if (last) {
      place.leaf = std::move(next);
      place.leafStat = st;
      place.name = part;
      break;
    }
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    folder = std::move(next);
    folderStat = st;
  }
  place.folder = std::move(folder);
  place.folderStat = folderStat;
  return 0;
}

// Makes the rename itself durable: without it a power cut can bring back
// the old file, or none. Only where the folder can be opened: in a folder
// the user may write and search but not read, the rename is as safe as it
// gets there.
void SyncFolder(const Place& place) {
  const Fd fd(::openat(place.folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Ok()) ::fsync(fd.Get());
}

// A private file created exclusively in the place's folder (a link planted
// at any name it could choose is never followed, and two writers never
// share a file), with `mode` less the umask or the folder's default ACL,
// which the system applies.
int CreateBeside(const Place& place, mode_t mode, std::string& tmp, Fd& fd) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // Short enough for any name the folder takes: "." + name + "." + 6 letters.
  const std::string base = "." + place.name.substr(0, NAME_MAX - 8) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return EIO;
    tmp = base;
    for (unsigned char r : random) tmp += kLetters[r % (sizeof kLetters - 1)];
    fd = Fd(::openat(place.folder.Get(), tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd.Ok()) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// The names of a file's extended attributes this user can see.
int AttributeNames(int fd, std::vector<std::string>& names) {
  names.clear();
  std::vector<char> list;
  for (;;) {
    const ssize_t want = ::flistxattr(fd, nullptr, 0);
    if (want < 0) return errno == ENOTSUP ? 0 : errno;  // a file system without attributes
    list.resize(static_cast<std::size_t>(want));
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got >= 0) {
      list.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) return errno;  // ERANGE: grown meanwhile
  }
  for (std::size_t from = 0; from < list.size();) {
    const std::size_t end = std::find(list.begin() + from, list.end(), '\0') - list.begin();
    if (end > from) names.emplace_back(list.data() + from, end - from);
    from = end + 1;
  }
  return 0;
}

int AttributeValue(int fd, const std::string& name, std::vector<char>& value) {
  for (;;) {
    const ssize_t want = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (want < 0) return errno;
    value.resize(static_cast<std::size_t>(want));
    const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return 0;
    }
    if (errno != ERANGE) return errno;
  }
}

// Gives the new file `fd` all the old file `oldFd` (status `old`) has that
// `ls -l` shows and does not show: owner, group, mode, and the extended
// attributes (the access ACL, user.* and the rest this user can see), and
// nothing else (an ACL the folder's default gave the new file would grant
// what the old one did not). False when any of it cannot be had: the old
// file is then written in place instead.
bool TakeOver(int fd, int oldFd, const struct stat& old) {
  struct stat st {};
  // fchown before fchmod and the attributes: a change of owner drops the
  // set-user-ID bit and a file capability.
  if (::fstat(fd, &st) != 0) return false;
  if ((st.st_uid != old.st_uid || st.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) return false;
  std::vector<std::string> oldNames, newNames;
  if (AttributeNames(oldFd, oldNames) != 0 || AttributeNames(fd, newNames) != 0) return false;
  for (const std::string& name : newNames)
    if (std::find(oldNames.begin(), oldNames.end(), name) == oldNames.end() && ::fremovexattr(fd, name.c_str()) != 0)
      return false;
  // The mode first: the ACL set after it gives the group bits its mask, as
  // the old file has them.
  if (::fchmod(fd, old.st_mode & 07777) != 0) return false;
  std::vector<char> value;
  for (const std::string& name : oldNames)
    if (AttributeValue(oldFd, name, value) != 0 || ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
      return false;
  // The system may silently drop a set-group-ID bit this user may not give.
  return ::fstat(fd, &st) == 0 && st.st_uid == old.st_uid && st.st_gid == old.st_gid &&
         (st.st_mode & 07777) == (old.st_mode & 07777);
}

// How the new file goes into place.
enum class Into {
  NewName,   // the name was free when looked at: Changed when it is not now
  Replace,   // whatever stands there now
};

// The old file was changed or replaced while it was being saved; looked at
// again from the start.
constexpr int Changed = -1;

// A new file renamed into place. `oldFd` (status `old`), when given, is the
// file it replaces: the new one takes over everything of it, or ECANCELED
// says it cannot (the caller then writes the old file in place).
int ReplaceByRename(const Place& place, const unsigned char* data, std::size_t size, int oldFd,
                    const struct stat* old, Into into) {
  std::string tmp;
  Fd fd;
  if (const int err = CreateBeside(place, old ? 0600 : 0666, tmp, fd); err != 0) return err;
  int err = old && !TakeOver(fd.Get(), oldFd, *old) ? ECANCELED : 0;
  if (err == 0) err = WriteAllAt(fd.Get(), data, size, 0);
  if (err == 0 && ::fsync(fd.Get()) != 0) err = errno;
  if (const int closed = fd.Close(); err == 0) err = closed;
  const int dir = place.folder.Get();
  if (err == 0 && ::renameat2(dir, tmp.c_str(), dir, place.name.c_str(), into == Into::NewName ? RENAME_NOREPLACE : 0) != 0) {
    err = errno;
    // A file system without the no-replace rename: the plain one, as a
    // rename without the race guard.
    if (err == EINVAL && into == Into::NewName)
      err = ::renameat(dir, tmp.c_str(), dir, place.name.c_str()) != 0 ? errno : 0;
    else if (err == EEXIST)
      err = Changed;
  }
  if (err != 0) {
    ::unlinkat(dir, tmp.c_str(), 0);
    return err;
  }
  SyncFolder(place);
  return 0;
}

// Writes the open file `fd` (status `old`) over itself, so that it keeps
// its owner, group, mode, attributes and every hard link. The space is
// reserved first (a full disk or a file-size limit then fails the save
// before a byte changed); a later failure writes the old bytes back when
// the file could be read (`keepOld`).
int RewriteInPlace(int fd, bool keepOld, const struct stat& old, const unsigned char* data, std::size_t size) {
  const std::size_t oldSize = static_cast<std::size_t>(old.st_size);
  std::string previous;
  int err = keepOld ? ReadAllAt(fd, previous, oldSize) : 0;
  if (err == 0 && size > oldSize) {
    err = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    // A failed reservation may have grown the file (the C library reserves
    // block by block where the file system cannot); its old bytes are as
    // they were.
    if (err != 0) {
      [[maybe_unused]] const int ignored = ::ftruncate(fd, static_cast<off_t>(oldSize));
    }
  }
  if (err != 0) return err;
  err = WriteAllAt(fd, data, size, 0);
  if (err == 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) err = errno;
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (err != 0 && keepOld) {
    // As much of the old file as the system takes back, in its old length.
    WriteAllAt(fd, reinterpret_cast<const unsigned char*>(previous.data()), previous.size(), 0);
    [[maybe_unused]] const int ignored = ::ftruncate(fd, static_cast<off_t>(previous.size()));
    ::fsync(fd);
  }
  return err;
}

// One save into the place decided on.
int SaveAt(const Place& place, TargetName kind, const unsigned char* data, std::size_t size) {
  if (!place.leaf.Ok()) return ReplaceByRename(place, data, size, -1, nullptr, Into::NewName);
  const struct stat& seen = place.leafStat;
  if (S_ISDIR(seen.st_mode)) return EISDIR;
  if (!S_ISREG(seen.st_mode)) {
    // A chosen FIFO, socket or device is left as it is; at a fixed name
    // anything but a folder is replaced by the file, a link whatever it names.
    if (kind == TargetName::Chosen) return EINVAL;
    return ReplaceByRename(place, data, size, -1, nullptr, Into::Replace);
  }
  // Opening the file for writing asks the system whether this user may
  // write it; the rename alone would replace even a write-protected file.
  // Its reasons are kept: EROFS, EPERM for an immutable file.
  // O_NONBLOCK: a FIFO put there since does not hold the save up.
  constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  bool keepOld = true;
  Fd fd(::openat(place.folder.Get(), place.name.c_str(), O_RDWR | Flags));
  if (!fd.Ok() && errno == EACCES) {
    // A file the user may write but not read: the reserved space is all
    // that guards its old bytes.
    keepOld = false;
    fd = Fd(::openat(place.folder.Get(), place.name.c_str(), O_WRONLY | Flags));
  }
  if (!fd.Ok()) {
    // Gone, or a link or a FIFO in its place: looked at again.
    return errno == ENOENT || errno == ELOOP || errno == ENXIO ? Changed : errno;
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return errno;
  if (st.st_dev != seen.st_dev || st.st_ino != seen.st_ino) return Changed;
  // The superuser passes every access check, yet a file without a single
  // write bit was made read-only on purpose: it is kept for him as well.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  // In a shared folder a second name may be another user's hard link to
  // this user's file: that file is never written through such a name.
  const bool linkedInShared = st.st_nlink > 1 && SharedFolder(place.folderStat);
  if (st.st_nlink == 1 || linkedInShared) {
    const int err = ReplaceByRename(place, data, size, fd.Get(), &st, Into::Replace);
    // A folder the user may not write, or a file the new one cannot match.
    if (err != ECANCELED && err != EACCES) return err;
    if (linkedInShared) return HardLinkInSharedFolder;
  }
  const int err = RewriteInPlace(fd.Get(), keepOld, st, data, size);
  const int closed = fd.Close();
  return err != 0 ? err : closed;
}

}  // namespace

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

int WriteFileAtomic(const std::string& target, const void* data, std::size_t size, TargetName kind) {
  if (target.empty() || NamesAFolder(target)) return EISDIR;
  const auto* bytes = static_cast<const unsigned char*>(data);
  // A file changed under the save between the look and the write is looked
  // at again, a few times: another program's save of it may be under way.
  constexpr int Attempts = 4;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    Place place;
    if (const int err = FindPlace(target, kind, place); err != 0) return err;
    const int err = SaveAt(place, kind, bytes, size);
    if (err != Changed) return err;
  }
  return EAGAIN;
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
      {HardLinkInSharedFolder, "в общей папке у него есть другое имя (жёсткая ссылка), а заменить его нельзя"},
      {EAGAIN, "файл меняли во время записи"},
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
