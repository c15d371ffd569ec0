// Reading only regular files and replacing files whole: what a planted link,
// a link the user chose, a FIFO, a device, a folder or a failure half-way
// through does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/SafeFile.h"
#include "tests/common/FileBytes.h"
#include "tests/common/InChild.h"

namespace fs = std::filesystem;

namespace {

constexpr plat::TargetName Fixed = plat::TargetName::Fixed;
constexpr plat::TargetName Chosen = plat::TargetName::Chosen;

using orv_test::ScratchFolder;

using orv_test::ReadAll;

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sets a resource limit's soft value for the lifetime of the object.
class ScopedLimit {
 public:
  ScopedLimit(int resource, rlim_t soft) : resource_(resource) {
    ::getrlimit(resource_, &old_);
    struct rlimit lim = old_;
    lim.rlim_cur = soft;
    ok_ = ::setrlimit(resource_, &lim) == 0;
  }
  ~ScopedLimit() { ::setrlimit(resource_, &old_); }
  bool Ok() const { return ok_; }

 private:
  int resource_;
  struct rlimit old_ {};
  bool ok_ = false;
};

const std::string OldBytes = "the previous contents\n";

}  // namespace

TEST(WriteFileAtomic, ReplacesTheFileAndKeepsItsPermissions) {
  ScratchFolder dir;
  const std::string path = dir.File("screen.set");
  ASSERT_EQ(plat::WriteFileAtomic(path, std::string("first"), Fixed), 0);
  EXPECT_EQ(ReadAll(path), "first");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(plat::WriteFileAtomic(path, std::string("second, longer"), Fixed), 0);
  EXPECT_EQ(ReadAll(path), "second, longer");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // An empty record is a valid file too.
  ASSERT_EQ(plat::WriteFileAtomic(path, std::string(), Fixed), 0);
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"screen.set"});
}

TEST(WriteFileAtomic, NeverFollowsALinkPlantedAtAnyNameItUses) {
  ScratchFolder dir;
  const std::string victim = dir.File("victim");
  WriteAll(victim, OldBytes);
  const std::string path = dir.File("screen.set");
  // The names a fixed-name writer would use, and the target itself.
  const std::string planted[] = {"screen.set.tmp", ".screen.set.tmp", "screen.set~", "screen.tmp"};
  for (const std::string& name : planted) fs::create_symlink(victim, dir.File(name));
  fs::create_symlink(victim, path);
  for (int i = 0; i < 20; ++i) {  // enough writes to draw many private names
    ASSERT_EQ(plat::WriteFileAtomic(path, "record " + std::to_string(i), Fixed), 0);
    EXPECT_EQ(ReadAll(victim), OldBytes) << "the link's target was written on write " << i;
  }
  // The link at the target was replaced by the file, not written through.
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(ReadAll(path), "record 19");
  std::set<std::string> expected{"victim", "screen.set"};
  for (const std::string& name : planted) {
    expected.insert(name);
    EXPECT_TRUE(fs::is_symlink(dir.File(name)));
  }
  EXPECT_EQ(dir.Names(), expected) << "a temporary file was left behind";
}

TEST(WriteFileAtomic, AFailureAtEveryStepKeepsTheTargetAndLeavesNoTemporaryFile) {
  ScratchFolder dir;
  const std::string path = dir.File("newfunc.set");
  const std::string big(4096, 'x');

  // Create: no folder, a file where the folder should be, no descriptor left.
  EXPECT_EQ(plat::WriteFileAtomic(dir.File("missing/newfunc.set"), big, Fixed), ENOENT);
  WriteAll(dir.File("plain"), "plain");
  EXPECT_EQ(plat::WriteFileAtomic(dir.File("plain/newfunc.set"), big, Fixed), ENOTDIR);
  EXPECT_EQ(plat::WriteFileAtomic(dir.File("folder/"), big, Fixed), EISDIR);
  WriteAll(path, OldBytes);
  {
    ScopedLimit noFiles(RLIMIT_NOFILE, 0);
    ASSERT_TRUE(noFiles.Ok());
    const int err = plat::WriteFileAtomic(path, big, Fixed);
    EXPECT_EQ(err, EMFILE);
  }
  EXPECT_EQ(ReadAll(path), OldBytes);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"plain", "newfunc.set"}));

  // Write: the file-size limit stops the write half-way.
  {
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ScopedLimit small(RLIMIT_FSIZE, 100);
    ASSERT_TRUE(small.Ok());
    const int err = plat::WriteFileAtomic(path, big, Fixed);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(err, EFBIG);
  }
  EXPECT_EQ(ReadAll(path), OldBytes);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"plain", "newfunc.set"}));

  // Rename: a folder, empty or not, at the target.
  fs::create_directory(dir.File("empty.set"));
  EXPECT_EQ(plat::WriteFileAtomic(dir.File("empty.set"), big, Fixed), EISDIR);
  EXPECT_TRUE(fs::is_directory(dir.File("empty.set")));
  fs::create_directory(dir.File("full.set"));
  WriteAll(dir.File("full.set/keep"), OldBytes);
  EXPECT_NE(plat::WriteFileAtomic(dir.File("full.set"), big, Fixed), 0);
  EXPECT_EQ(ReadAll(dir.File("full.set/keep")), OldBytes);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"plain", "newfunc.set", "empty.set", "full.set"}));
}

TEST(ReadRegularFile, ReadsUpToTheLimit) {
  ScratchFolder dir;
  const std::string path = dir.File("screen.set");
  WriteAll(path, "0123456789");
  std::string out = "stale";
  EXPECT_EQ(plat::ReadRegularFile(path, 4, out), 0);
  EXPECT_EQ(out, "0123");
  EXPECT_EQ(plat::ReadRegularFile(path, 100, out), 0);
  EXPECT_EQ(out, "0123456789");
  // A link to a regular file is read like the file.
  fs::create_symlink(path, dir.File("link"));
  EXPECT_EQ(plat::ReadRegularFile(dir.File("link"), 100, out), 0);
  EXPECT_EQ(out, "0123456789");
  EXPECT_EQ(plat::ReadRegularFile(dir.File("missing"), 100, out), ENOENT);
  EXPECT_TRUE(out.empty());
}

TEST(ReadRegularFile, RefusesFifosDevicesAndFoldersAtOnce) {
  ScratchFolder dir;
  const std::string fifo = dir.File("fifo.set");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir.File("folder.set"));
  struct Case {
    std::string path;
    int err;
  };
  // /dev/zero would fill any limit, /dev/null reads as empty: neither is a file of ours.
  const Case cases[] = {{fifo, EINVAL}, {dir.File("folder.set"), EISDIR}, {"/dev/zero", EINVAL},
                        {"/dev/null", EINVAL}};
  for (const Case& c : cases) {
    std::string out = "stale";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(plat::ReadRegularFile(c.path, 1 << 20, out), c.err) << c.path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.path;
    EXPECT_TRUE(out.empty()) << c.path;
  }
  // A FIFO with a writer holding it open is refused the same way.
  const int w = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(w, 0);
  ASSERT_EQ(::write(w, "abc", 3), 3);
  std::string out;
  EXPECT_EQ(plat::ReadRegularFile(fifo, 100, out), EINVAL);
  EXPECT_TRUE(out.empty());
  ::close(w);
}

TEST(WriteFileAtomic, KeepsAFileMadeReadOnlyEvenForTheSuperuser) {
  ScratchFolder dir(ScratchFolder::ForOthers);
  const std::string path = dir.File("last.ov2");
  WriteAll(path, OldBytes);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(plat::WriteFileAtomic(path, std::string("new"), Fixed), EACCES);
  EXPECT_EQ(ReadAll(path), OldBytes);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"last.ov2"}));

  // Writable by its owner only: the owner's save goes through.
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(plat::WriteFileAtomic(path, std::string("new"), Fixed), 0);
  EXPECT_EQ(ReadAll(path), "new");

  // Group-writable but not by its owner: a plain open would refuse the owner.
  // As a user the access checks apply to, in a folder open to that user.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  const std::string own = dir.File("own.ov2");
  EXPECT_TRUE(orv_test::AsPlainUser([&] {
    return plat::WriteFileAtomic(own, std::string("mine"), Fixed) == 0 && ::chmod(own.c_str(), 0464) == 0 &&
           plat::WriteFileAtomic(own, std::string("newer"), Fixed) == EACCES && ReadAll(own) == "mine";
  }));
  EXPECT_EQ(ReadAll(own), "mine");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"last.ov2", "own.ov2"}));
}

TEST(WriteFileAtomic, AFileSizeLimitFailsTheSaveInsteadOfKillingTheProgram) {
  ScratchFolder dir;
  const std::string path = dir.File("picture.bmp");
  WriteAll(path, OldBytes);
  EXPECT_TRUE(orv_test::UnderFileSizeLimit(100, [&] {
    plat::IgnoreFileSizeSignal();
    return plat::WriteFileAtomic(path, std::string(4096, 'x'), Fixed) == EFBIG;
  }));
  EXPECT_EQ(ReadAll(path), OldBytes);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"picture.bmp"}));
}

// Once the rename is done the save is done, even where the folder cannot be
// opened for the sync that follows: a folder the user may write and search
// but not read.
TEST(WriteFileAtomic, SavesInAFolderThatMayNotBeRead) {
  ScratchFolder dir(ScratchFolder::ForOthers);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0711), 0);
  const std::string drop = dir.File("drop");
  fs::create_directory(drop);
  const std::string existing = drop + "/set.ov2", fresh = drop + "/last.ov2";
  WriteAll(existing, OldBytes);
  ASSERT_EQ(::chmod(existing.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(drop.c_str(), 0333), 0);
  EXPECT_TRUE(orv_test::AsPlainUser([&] {
    if (::open(drop.c_str(), O_RDONLY | O_DIRECTORY) >= 0) ::_exit(orv_test::ChildSetupFailed);  // may read it
    return plat::WriteFileAtomic(existing, std::string("replaced"), Chosen) == 0 &&
           plat::WriteFileAtomic(fresh, std::string("created"), Fixed) == 0;
  }));
  ASSERT_EQ(::chmod(drop.c_str(), 0755), 0);
  EXPECT_EQ(ReadAll(existing), "replaced");
  EXPECT_EQ(ReadAll(fresh), "created");
  EXPECT_EQ(fs::status(existing).permissions(), fs::perms(0666));
  EXPECT_EQ(dir.Names("drop"), (std::set<std::string>{"set.ov2", "last.ov2"}));
}

namespace {

// The immutable attribute on a file for the lifetime of the object, where the
// file system and the user's rights allow it.
class Immutable {
 public:
  explicit Immutable(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &old_) != 0) return;
    int flags = old_ | FS_IMMUTABLE_FL;
    ok_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ~Immutable() {
    if (ok_) ::ioctl(fd_, FS_IOC_SETFLAGS, &old_);
    if (fd_ >= 0) ::close(fd_);
  }
  bool Ok() const { return ok_; }

 private:
  int fd_;
  int old_ = 0;
  bool ok_ = false;
};

}  // namespace

TEST(WriteFileAtomic, ReportsTheErrorTheSystemGave) {
  ScratchFolder dir;
  const std::string path = dir.File("table.txt");
  WriteAll(path, OldBytes);
  Immutable locked(path);
  if (!locked.Ok()) GTEST_SKIP() << "no immutable files here";
  // Not even the superuser may replace an immutable file; the reason is
  // the system's, not a refused permission.
  EXPECT_EQ(plat::WriteFileAtomic(path, std::string("new"), Chosen), EPERM);
  EXPECT_EQ(plat::WriteFileAtomic(path, std::string("new"), Fixed), EPERM);
  EXPECT_EQ(plat::SysErrorText(EPERM), "Операция не позволена");
  EXPECT_EQ(ReadAll(path), OldBytes);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"table.txt"});
}

// A name the user chose that is a link stands for the file it names: that
// file gets the new contents, in its own folder, and the link stays.
TEST(WriteFileAtomic, WritesThroughALinkTheUserChose) {
  ScratchFolder dir;
  fs::create_directory(dir.File("sets"));
  fs::create_directory(dir.File("links"));
  const std::string file = dir.File("sets/plot.ov2");
  WriteAll(file, OldBytes);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  // Relative links count from their own folder; a chain is followed to its end.
  const std::string link = dir.File("links/plot.ov2"), chain = dir.File("chain.ov2");
  fs::create_symlink("../sets/plot.ov2", link);
  fs::create_symlink(link, chain);

  ASSERT_EQ(plat::WriteFileAtomic(link, std::string("through the link"), Chosen), 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "../sets/plot.ov2");
  EXPECT_EQ(ReadAll(file), "through the link");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));

  ASSERT_EQ(plat::WriteFileAtomic(chain, std::string("through the chain"), Chosen), 0);
  EXPECT_TRUE(fs::is_symlink(chain));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(file), "through the chain");

  // A link to a file that is missing creates that file where its folder is.
  const std::string dangling = dir.File("links/new.bmp");
  fs::create_symlink("../sets/new.bmp", dangling);
  ASSERT_EQ(plat::WriteFileAtomic(dangling, std::string("created"), Chosen), 0);
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(ReadAll(dir.File("sets/new.bmp")), "created");
  // ... but no folder is made for it.
  const std::string nowhere = dir.File("links/nowhere.bmp");
  fs::create_symlink("../missing/new.bmp", nowhere);
  EXPECT_EQ(plat::WriteFileAtomic(nowhere, std::string("lost"), Chosen), ENOENT);
  EXPECT_TRUE(fs::is_symlink(nowhere));

  // A file made read-only is kept behind its link as well.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_EQ(plat::WriteFileAtomic(link, std::string("refused"), Chosen), EACCES);
  EXPECT_EQ(ReadAll(file), "through the chain");
  EXPECT_TRUE(fs::is_symlink(link));

  EXPECT_EQ(dir.Names(), (std::set<std::string>{"sets", "links", "chain.ov2"}));
  EXPECT_EQ(dir.Names("sets"), (std::set<std::string>{"plot.ov2", "new.bmp"})) << "a temporary file was left behind";
  EXPECT_EQ(dir.Names("links"), (std::set<std::string>{"plot.ov2", "new.bmp", "nowhere.bmp"}));
}

// A FIFO, a device or a folder chosen as the file, or named by a chosen
// link, is refused at once and left as it is.
TEST(WriteFileAtomic, RefusesAChosenNameOrLinkForAnythingButAFile) {
  ScratchFolder dir;
  const std::string folder = dir.File("folder"), fifo = dir.File("fifo"), device = dir.File("null");
  fs::create_directory(folder);
  WriteAll(folder + "/keep", OldBytes);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A device node of the test's own (only the superuser may make one): the
  // null device's numbers, so that a write through it would change nothing.
  const bool withDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  struct Case {
    const char* link;
    std::string target;
    int err;
  };
  std::vector<Case> cases = {{"folder.bmp", folder, EISDIR},   {"slash.bmp", folder + "/", EISDIR},
                             {"new.bmp", "new/", EISDIR},      {"fifo.bmp", fifo, EINVAL},
                             {"loop.bmp", "loop2.bmp", ELOOP}, {"loop2.bmp", "loop.bmp", ELOOP}};
  if (withDevice) cases.push_back({"device.bmp", device, EINVAL});
  for (const Case& c : cases) fs::create_symlink(c.target, dir.File(c.link));
  for (const Case& c : cases) {
    EXPECT_EQ(plat::WriteFileAtomic(dir.File(c.link), std::string("new"), Chosen), c.err) << c.link;
    EXPECT_TRUE(fs::is_symlink(dir.File(c.link))) << c.link;
  }
  // Chosen directly (opening the FIFO to write would wait for a reader).
  for (const std::string& path : {fifo, folder, device}) {
    if (path == device && !withDevice) continue;
    EXPECT_EQ(plat::WriteFileAtomic(path, std::string("new"), Chosen), path == folder ? EISDIR : EINVAL) << path;
  }
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(ReadAll(folder + "/keep"), OldBytes);
  EXPECT_TRUE(fs::is_fifo(fifo));
  if (withDevice) {
    EXPECT_TRUE(fs::is_character_file(device));
  }
  EXPECT_EQ(dir.Names().size(), (withDevice ? 3u : 2u) + cases.size()) << "a file was left behind";
}

// The program's own files at fixed names keep their rule: a link there is
// replaced by the file, whatever it named, and the file it named is kept.
TEST(WriteFileAtomic, ReplacesALinkAtAFixedName) {
  ScratchFolder dir;
  const std::string file = dir.File("elsewhere.set"), folder = dir.File("folder");
  WriteAll(file, OldBytes);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);  // nothing is checked through the link
  fs::create_directory(folder);
  const std::string toFile = dir.File("screen.set"), toFolder = dir.File("newfunc.set"),
                    dangling = dir.File("last.ov2");
  fs::create_symlink(file, toFile);
  fs::create_symlink(folder, toFolder);
  fs::create_symlink(dir.File("missing.ov2"), dangling);
  for (const std::string& path : {toFile, toFolder, dangling}) {
    ASSERT_EQ(plat::WriteFileAtomic(path, std::string("record"), Fixed), 0) << path;
    EXPECT_FALSE(fs::is_symlink(path)) << path;
    EXPECT_EQ(ReadAll(path), "record") << path;
  }
  EXPECT_EQ(ReadAll(file), OldBytes);
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"elsewhere.set", "folder", "screen.set", "newfunc.set", "last.ov2"}));
}

// A new file gets 0666 less the umask, whatever the umask, like any
// program's new file.
TEST(WriteFileAtomic, ANewFileGetsThePermissionsTheUmaskLeaves) {
  ScratchFolder dir;
  for (const auto& [mask, mode] : {std::pair<mode_t, fs::perms>{027, fs::perms(0640)}, {0, fs::perms(0666)}}) {
    const std::string path = dir.File("mask" + std::to_string(mask) + ".set");
    const mode_t umask = mask;  // clang 14 lets no lambda capture a structured binding
    EXPECT_TRUE(orv_test::InChild([&] {
      ::umask(umask);
      return plat::WriteFileAtomic(path, std::string("new"), Fixed) == 0;
    }));
    EXPECT_EQ(fs::status(path).permissions(), mode) << std::oct << mask;
  }
}

// A file the user may write but not read: a save gives it the new bytes and
// keeps it unreadable, whether it is replaced or (with a second name)
// written in place.
TEST(WriteFileAtomic, SavesAFileThatMayBeWrittenButNotRead) {
  ScratchFolder dir(ScratchFolder::ForOthers);
  const std::string drop = dir.File("drop");
  fs::create_directory(drop);
  ASSERT_EQ(::chmod(drop.c_str(), 0777), 0);
  const std::string single = drop + "/single.txt", linked = drop + "/linked.txt", other = drop + "/other.txt";
  WriteAll(single, OldBytes + OldBytes);
  WriteAll(linked, OldBytes + OldBytes);
  ASSERT_EQ(::link(linked.c_str(), other.c_str()), 0);
  for (const std::string& path : {single, linked}) {
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);  // the plain user's own file
    }
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  }
  EXPECT_TRUE(orv_test::AsPlainUser([&] {
    if (::open(single.c_str(), O_RDONLY) >= 0) ::_exit(orv_test::ChildSetupFailed);  // may read it
    return plat::WriteFileAtomic(single, std::string("new"), Chosen) == 0 &&
           plat::WriteFileAtomic(linked, std::string("new"), Chosen) == 0;
  }));
  for (const std::string& path : {single, linked}) {
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0200)) << path;
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(ReadAll(path), "new") << path;
  }
  EXPECT_EQ(ReadAll(other), "new");
  EXPECT_EQ(dir.Names("drop"), (std::set<std::string>{"single.txt", "linked.txt", "other.txt"}));
}

// A refused permission is named as such in the save message, for a new
// file in a folder the user may not write and for a file he may not write.
TEST(WriteFileAtomic, ARefusedPermissionIsSaidInPlainWords) {
  ScratchFolder dir(ScratchFolder::ForOthers);
  const std::string ro = dir.File("ro"), locked = ro + "/locked.set";
  fs::create_directory(ro);
  WriteAll(locked, OldBytes);
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(ro.c_str(), 0555), 0);
  for (const std::string& path : {ro + "/new.set", locked}) {
    EXPECT_TRUE(orv_test::AsPlainUser([&] {
      const int err = plat::WriteFileAtomic(path, std::string("new"), Chosen);
      return err == EACCES &&
             plat::WriteErrorText(path, err) ==
                 "Не удалось записать файл «" + path + "»: нет права записывать этот файл или его папку.";
    })) << path;
  }
  ASSERT_EQ(::chmod(ro.c_str(), 0755), 0);
  EXPECT_EQ(ReadAll(locked), OldBytes);
  EXPECT_EQ(dir.Names("ro"), std::set<std::string>{"locked.set"});
}

// Any name the folder takes can be saved: the temporary name beside it is
// cut to fit, and a name one longer is the system's refusal.
TEST(WriteFileAtomic, SavesUnderTheLongestNameAFolderTakes) {
  ScratchFolder dir;
  const std::string longest = dir.File(std::string(NAME_MAX - 4, 'a') + ".ov2");
  WriteAll(longest, OldBytes);
  EXPECT_EQ(plat::WriteFileAtomic(longest, std::string("saved"), Chosen), 0);
  EXPECT_EQ(ReadAll(longest), "saved");
  EXPECT_EQ(plat::WriteFileAtomic(longest + "x", std::string("saved"), Chosen), ENAMETOOLONG);
  EXPECT_EQ(dir.Names().size(), 1u);
}
