// Saves on a machine that several users share: whose links are followed in
// a shared folder, and which owner, group, mode and hard links a saved file
// keeps. The users are taken by forked children (AsUser) in folders the test
// makes, so these cases need the superuser.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "platform/SafeFile.h"
#include "tests/common/FileBytes.h"
#include "tests/common/InChild.h"

namespace fs = std::filesystem;

namespace {

using orv_test::AsUser;
using orv_test::ScratchFolder;

constexpr plat::TargetName Fixed = plat::TargetName::Fixed;
constexpr plat::TargetName Chosen = plat::TargetName::Chosen;

constexpr uid_t Teacher = orv_test::TeacherUid, Planter = orv_test::PlanterUid, Saver = orv_test::SaverUid;
constexpr gid_t Lab = orv_test::LabGid;

const std::string OldBytes = "the previous contents\n";

using orv_test::ReadAll;

void Put(const std::string& path, const std::string& bytes, uid_t uid, gid_t gid, mode_t mode) {
  std::ofstream(path, std::ios::binary) << bytes;
  ASSERT_TRUE(orv_test::Own(path, uid, gid, mode));
}

void Folder(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
  fs::create_directory(path);
  ASSERT_TRUE(orv_test::Own(path, uid, gid, mode));
}

void Link(const std::string& target, const std::string& path, uid_t uid) {
  fs::create_symlink(target, path);
  ASSERT_TRUE(orv_test::Own(path, uid, uid, 0));
}

struct stat Stat(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// The saver's save of `bytes` to `path`, in a child that is the saver (in
// the lab's group); true when it gave `want`.
::testing::AssertionResult SaverSaves(const std::string& path, const std::string& bytes, int want,
                                      plat::TargetName name = Chosen) {
  return AsUser(Saver, Saver, {Lab}, [&] { return plat::WriteFileAtomic(path, bytes, name) == want; });
}

class SharedMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can take other users' identities";
    ASSERT_FALSE(dir.Path().empty());
  }
  ScratchFolder dir{ScratchFolder::ForOthers};
};

}  // namespace

// A sticky folder anyone may write, like /tmp: another user's link there
// chooses nothing the saver writes, neither an existing file nor a new one,
// nor a folder on the way; the saver's own links and the folder owner's are
// followed.
TEST_F(SharedMachine, ALinkPlantedInASharedFolderIsRefused) {
  const std::string home = dir.File("home"), shared = dir.File("shared");
  Folder(home, Saver, Saver, 0755);
  Folder(shared, Teacher, Teacher, 01777);
  const std::string notes = home + "/notes.txt";
  Put(notes, OldBytes, Saver, Saver, 0644);
  Link(notes, shared + "/report.bmp", Planter);
  Link(home + "/fresh.bmp", shared + "/fresh.bmp", Planter);
  Link(home, shared + "/into", Planter);
  Link(home + "/mine.bmp", shared + "/mine.bmp", Saver);
  Link(home + "/given.bmp", shared + "/given.bmp", Teacher);

  for (const char* planted : {"/report.bmp", "/fresh.bmp", "/into/new.bmp"})
    EXPECT_TRUE(SaverSaves(shared + planted, "picture", plat::LinkOfAnotherUser)) << planted;
  // Not even the superuser follows them.
  EXPECT_EQ(plat::WriteFileAtomic(shared + "/report.bmp", std::string("picture"), Chosen), plat::LinkOfAnotherUser);
  EXPECT_EQ(ReadAll(notes), OldBytes);
  EXPECT_EQ(dir.Names("home"), std::set<std::string>{"notes.txt"});

  EXPECT_TRUE(SaverSaves(shared + "/mine.bmp", "mine", 0));
  EXPECT_TRUE(SaverSaves(shared + "/given.bmp", "given", 0));
  EXPECT_EQ(ReadAll(home + "/mine.bmp"), "mine");
  EXPECT_EQ(ReadAll(home + "/given.bmp"), "given");
  EXPECT_EQ(dir.Names("shared"), (std::set<std::string>{"report.bmp", "fresh.bmp", "into", "mine.bmp", "given.bmp"}));
  for (const auto& e : fs::directory_iterator(shared)) EXPECT_TRUE(fs::is_symlink(e.symlink_status())) << e.path();
}

// A file of the lab's group saved by another member: owner, group and mode
// stay, so the owner and the rest of the group keep their access; a
// file-size limit on that path keeps the old bytes and leaves nothing behind.
TEST_F(SharedMachine, AGroupFileSavedByAMemberKeepsOwnerGroupAndMode) {
  const std::string lab = dir.File("lab");
  Folder(lab, Planter, Lab, 02775);
  const std::string set = lab + "/set.ov2";
  Put(set, OldBytes, Planter, Lab, 0660);
  auto kept = [&](const std::string& bytes) {
    const struct stat st = Stat(set);
    EXPECT_EQ(st.st_uid, Planter);
    EXPECT_EQ(st.st_gid, Lab);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(ReadAll(set), bytes);
    EXPECT_EQ(dir.Names("lab"), std::set<std::string>{"set.ov2"}) << "a temporary file was left behind";
  };
  EXPECT_TRUE(SaverSaves(set, "the member's", 0));
  kept("the member's");

  // A limit below the new length (refused before a byte changes), and one
  // below the old length too (the write stops half-way, the old bytes are
  // put back).
  for (const std::pair<rlim_t, std::size_t>& c : {std::pair<rlim_t, std::size_t>{100, 4096}, {8, 10}}) {
    EXPECT_TRUE(AsUser(Saver, Saver, {Lab}, [&] {
      struct rlimit lim {};
      ::getrlimit(RLIMIT_FSIZE, &lim);
      lim.rlim_cur = c.first;
      if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(orv_test::ChildSetupFailed);
      plat::IgnoreFileSizeSignal();
      return plat::WriteFileAtomic(set, std::string(c.second, 'x'), Chosen) == EFBIG;
    })) << c.first;
    kept("the member's");
  }

  // A file the member may write in a folder he may not: written in place.
  const std::string locked = dir.File("locked");
  Folder(locked, Planter, Planter, 0755);
  Put(locked + "/table.txt", OldBytes, Planter, Lab, 0664);
  EXPECT_TRUE(SaverSaves(locked + "/table.txt", "table", 0, Fixed));
  EXPECT_EQ(ReadAll(locked + "/table.txt"), "table");
  EXPECT_EQ(Stat(locked + "/table.txt").st_uid, Planter);
}

// The superuser's save of a user's file leaves it the user's, a set-user-ID
// file included; a member's save of a group-writable set-user-ID file never
// makes it his own.
TEST_F(SharedMachine, ASaveNeverChangesTheOwner) {
  const std::string set = dir.File("set.ov2"), tool = dir.File("tool");
  Put(set, OldBytes, Planter, Lab, 0640);
  Put(tool, OldBytes, Planter, Lab, 04755);
  ASSERT_EQ(plat::WriteFileAtomic(set, std::string("root's"), Chosen), 0);
  ASSERT_EQ(plat::WriteFileAtomic(tool, std::string("root's"), Chosen), 0);
  for (const std::string& path : {set, tool}) {
    const struct stat st = Stat(path);
    EXPECT_EQ(st.st_uid, Planter) << path;
    EXPECT_EQ(st.st_gid, Lab) << path;
    EXPECT_EQ(ReadAll(path), "root's") << path;
  }
  EXPECT_EQ(Stat(set).st_mode & 07777, 0640u);
  EXPECT_EQ(Stat(tool).st_mode & 07777, 04755u);

  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(tool.c_str(), 04775), 0);
  EXPECT_TRUE(SaverSaves(tool, "the member's", 0));
  EXPECT_EQ(ReadAll(tool), "the member's");
  EXPECT_EQ(Stat(tool).st_uid, Planter);
}

// A file with a second name stays one file: both names show the new bytes.
TEST_F(SharedMachine, AFileWithASecondHardLinkStaysOneFile) {
  const std::string set = dir.File("set.ov2"), other = dir.File("copy.ov2");
  Put(set, OldBytes, Planter, Lab, 0664);
  ASSERT_EQ(::link(set.c_str(), other.c_str()), 0);
  EXPECT_TRUE(SaverSaves(set, "the member's", 0));
  ASSERT_EQ(plat::WriteFileAtomic(other, std::string("root's"), Fixed), 0);
  EXPECT_EQ(ReadAll(set), "root's");
  EXPECT_EQ(Stat(set).st_ino, Stat(other).st_ino);
  EXPECT_EQ(Stat(set).st_nlink, 2u);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"set.ov2", "copy.ov2"}));
}

namespace {

// Counters that a racing child and the test share.
struct RaceCounters {
  std::atomic<long> swaps{0};
  std::atomic<bool> stop{false};
};

// Another user who keeps exchanging two names of a folder (a folder and
// his link) in a forked child, from the first exchange on until the object
// goes.
class Swapper {
 public:
  Swapper(uid_t uid, const std::string& a, const std::string& b) {
    void* shared = ::mmap(nullptr, sizeof(RaceCounters), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return;
    counters_ = new (shared) RaceCounters;
    child_ = ::fork();
    if (child_ == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0)
        ::_exit(orv_test::ChildSetupFailed);
      while (!counters_->stop.load())
        if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) ++counters_->swaps;
      ::_exit(0);
    }
  }
  ~Swapper() {
    Stop();
    if (counters_) ::munmap(counters_, sizeof(RaceCounters));
  }
  // Waits (at most 30 s) until the swaps counted reach `count`.
  bool WaitFor(long count) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Swaps() < count) {
      if (child_ <= 0 || std::chrono::steady_clock::now() > end) return false;
      std::this_thread::yield();  // the racer may need this CPU
    }
    return true;
  }
  long Swaps() const { return counters_ ? counters_->swaps.load() : 0; }
  void Stop() {
    if (child_ <= 0) return;
    counters_->stop = true;
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
  }

 private:
  RaceCounters* counters_ = nullptr;
  pid_t child_ = -1;
};

// Saves `path` while the swapper keeps racing: at least 200 saves and 200
// swaps, within 30 s; true when every save was done or refused for the
// planted link, as it must be whichever name it met.
bool SavesDuringTheRace(const std::string& path, const Swapper& swapper) {
  const long from = swapper.Swaps();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (int i = 0; i < 200 || swapper.Swaps() < from + 200; ++i) {
    const int err = plat::WriteFileAtomic(path, "save " + std::to_string(i), Chosen);
    if (err != 0 && err != plat::LinkOfAnotherUser) return false;
    if (std::chrono::steady_clock::now() > end) break;
  }
  return true;
}

}  // namespace

// Another user keeps exchanging his folder in a shared folder with his link
// to the saver's home (or, for the superuser, to a folder only the
// superuser may enter) while the saver saves into that folder: whatever the
// saver looked at decides, so nothing is written, created or left in the
// folder the link names, and the racer's folder holds the saved file only.
TEST_F(SharedMachine, AFolderSwappedForALinkDuringTheSaveRedirectsNothing) {
  const std::string home = dir.File("home"), vault = dir.File("vault"), shared = dir.File("shared");
  Folder(home, Saver, Saver, 0755);
  Folder(vault, 0, 0, 0700);
  Folder(shared, Teacher, Teacher, 01777);
  Put(home + "/notes.txt", OldBytes, Saver, Saver, 0644);
  Put(vault + "/secret.txt", OldBytes, 0, 0, 0600);
  const std::string proj = shared + "/proj", alt = shared + "/alt";
  Folder(proj, Planter, Planter, 0777);

  for (const auto& [saver, into] : {std::pair<uid_t, std::string>{Saver, home}, {0, vault}}) {
    SCOPED_TRACE(saver);
    fs::remove(alt);
    Link(into, alt, Planter);
    Swapper swapper(Planter, proj, alt);
    ASSERT_TRUE(swapper.WaitFor(1)) << "the racer did not start";
    const std::string out = proj + "/out.txt";
    if (saver == 0)
      EXPECT_TRUE(SavesDuringTheRace(out, swapper));
    else
      EXPECT_TRUE(AsUser(Saver, Saver, {Lab}, [&] { return SavesDuringTheRace(out, swapper); }));
    swapper.Stop();

    EXPECT_EQ(dir.Names("home"), std::set<std::string>{"notes.txt"});
    EXPECT_EQ(dir.Names("vault"), std::set<std::string>{"secret.txt"});
    EXPECT_EQ(ReadAll(home + "/notes.txt"), OldBytes);
    EXPECT_EQ(ReadAll(vault + "/secret.txt"), OldBytes);
    const std::string folder = fs::is_symlink(proj) ? alt : proj;
    const std::set<std::string> saved = orv_test::ScratchFolder::NamesIn(folder);
    EXPECT_TRUE(saved.empty() || saved == std::set<std::string>{"out.txt"}) << "a temporary file was left behind";
    if (folder != proj) {
      fs::remove(proj);
      fs::rename(alt, proj);
    }
    fs::remove(proj + "/out.txt");
  }
}

// A hard link in a shared folder may be another user's second name for the
// saver's file (possible where the system's hard-link protection is off):
// a save there replaces that name, never writes the file through it, and
// is refused where the saver may not replace it. Elsewhere, a sticky folder
// of a group included, the file stays one file.
TEST_F(SharedMachine, AHardLinkInASharedFolderIsNeverWrittenThrough) {
  const std::string home = dir.File("home"), shared = dir.File("shared"), lab = dir.File("lab");
  Folder(home, Saver, Saver, 0755);
  Folder(shared, Teacher, Teacher, 01777);
  Folder(lab, Teacher, Lab, 01775);
  const std::string notes = home + "/notes.txt", report = shared + "/report.png";
  Put(notes, OldBytes, Saver, Saver, 0644);
  ASSERT_EQ(::link(notes.c_str(), report.c_str()), 0);
  EXPECT_TRUE(SaverSaves(report, "picture", 0));
  EXPECT_EQ(ReadAll(notes), OldBytes);
  EXPECT_EQ(ReadAll(report), "picture");
  EXPECT_EQ(Stat(notes).st_nlink, 1u);
  EXPECT_EQ(Stat(report).st_uid, Saver);
  EXPECT_EQ(Stat(report).st_mode & 07777, 0644u);

  // A file of the lab's group the saver may write, but not replace in the
  // shared folder; a fixed name the same.
  const std::string table = lab + "/table.txt", linked = shared + "/table.txt";
  Put(table, OldBytes, Planter, Lab, 0664);
  ASSERT_EQ(::link(table.c_str(), linked.c_str()), 0);
  EXPECT_TRUE(SaverSaves(linked, "table", plat::HardLinkInSharedFolder));
  EXPECT_TRUE(SaverSaves(linked, "table", plat::HardLinkInSharedFolder, Fixed));
  EXPECT_EQ(ReadAll(table), OldBytes);
  EXPECT_EQ(Stat(linked).st_ino, Stat(table).st_ino);
  EXPECT_EQ(dir.Names("shared"), (std::set<std::string>{"report.png", "table.txt"}));
  EXPECT_EQ(plat::WriteErrorText(linked, plat::HardLinkInSharedFolder),
            "Не удалось записать файл «" + linked +
                "»: в общей папке у него есть другое имя (жёсткая ссылка), а заменить его нельзя.");

  // The group's sticky folder is no folder of anyone's: both names show
  // the saver's bytes.
  const std::string copy = lab + "/copy.txt";
  ASSERT_EQ(::link(table.c_str(), copy.c_str()), 0);
  EXPECT_TRUE(SaverSaves(copy, "the member's", 0));
  EXPECT_EQ(ReadAll(table), "the member's");
  EXPECT_EQ(Stat(copy).st_ino, Stat(table).st_ino);
}

// The rule for links is the system's: in a sticky folder that only a group
// may write, another member's link is followed; in one anyone may write it
// is not.
TEST_F(SharedMachine, ALinkInAGroupsStickyFolderIsFollowed) {
  const std::string home = dir.File("home");
  Folder(home, Saver, Lab, 0775);
  for (const auto& [mode, want] : {std::pair<mode_t, int>{01775, 0}, {01777, plat::LinkOfAnotherUser}}) {
    const std::string folder = dir.File(mode == 01775 ? "lab" : "shared");
    Folder(folder, Teacher, Lab, mode);
    Link(home + "/out.txt", folder + "/out.txt", Planter);
    EXPECT_TRUE(SaverSaves(folder + "/out.txt", folder, want)) << std::oct << mode;
  }
  EXPECT_EQ(ReadAll(home + "/out.txt"), dir.File("lab"));
}
