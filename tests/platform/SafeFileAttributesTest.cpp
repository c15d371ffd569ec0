// What `ls -l` does not show of a saved file: its ACL and other extended
// attributes, kept by a save or written in place; and what a folder's
// default ACL gives a new file but never an old one. Other users are taken
// by forked children, so these cases need the superuser.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/SafeFile.h"
#include "tests/common/FileBytes.h"
#include "tests/common/InChild.h"

namespace {

using orv_test::AsUser;
using orv_test::ScratchFolder;

constexpr uid_t Planter = orv_test::PlanterUid, Saver = orv_test::SaverUid;

// An ACL in the form the kernel keeps it in system.posix_acl_*: a version,
// then entries (tag, permissions, id) sorted by tag and id.
enum Tag : std::uint16_t { UserObj = 1, User = 2, GroupObj = 4, Mask = 0x10, Other = 0x20 };
struct Entry {
  Tag tag;
  std::uint16_t perm;
  std::uint32_t id = 0xFFFFFFFFu;
};
std::string Acl(const std::vector<Entry>& entries) {
  std::string out;
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(2, 4);
  for (const Entry& e : entries) {
    put(e.tag, 2);
    put(e.perm, 2);
    put(e.id, 4);
  }
  return out;
}

// Every extended attribute of `path` and its value.
std::map<std::string, std::string> Attributes(const std::string& path) {
  std::map<std::string, std::string> out;
  std::vector<char> names(65536);
  const ssize_t n = ::llistxattr(path.c_str(), names.data(), names.size());
  for (ssize_t from = 0; n > 0 && from < n;) {
    const std::string name(names.data() + from);
    std::vector<char> value(65536);
    const ssize_t len = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
    out[name] = len < 0 ? "<unreadable>" : std::string(value.data(), static_cast<std::size_t>(len));
    from += static_cast<ssize_t>(name.size()) + 1;
  }
  return out;
}

bool Set(const std::string& path, const std::string& name, const std::string& value) {
  return ::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0;
}

using orv_test::ReadAll;

struct stat Stat(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// A file of `uid` with `mode` and `bytes`.
void Put(const std::string& path, const std::string& bytes, uid_t uid, mode_t mode) {
  std::ofstream(path, std::ios::binary) << bytes;
  ASSERT_TRUE(orv_test::Own(path, uid, uid, mode));
}

// A scratch folder whose file system keeps ACLs and extended attributes:
// the temporary folder's, or else one in the build tree.
std::unique_ptr<ScratchFolder> FolderWithAttributes() {
  for (const std::string& parent : {std::string(), std::string(ORV_TEST_BUILD_DIR)}) {
    auto dir = std::make_unique<ScratchFolder>(ScratchFolder::ForOthers, parent);
    const std::string probe = dir->File("probe");
    std::ofstream(probe) << "probe";
    const bool keeps = Set(probe, "user.probe", "1") &&
                       Set(probe, "system.posix_acl_access",
                           Acl({{UserObj, 6}, {User, 6, Planter}, {GroupObj, 4}, {Mask, 6}, {Other, 4}}));
    ::unlink(probe.c_str());
    if (keeps) return dir;
  }
  return nullptr;
}

class SavedAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can take other users' identities";
    dir = FolderWithAttributes();
    ASSERT_TRUE(dir) << "no folder here keeps extended attributes";
    home = dir->File("home");
    ASSERT_EQ(::mkdir(home.c_str(), 0755), 0);
    ASSERT_TRUE(orv_test::Own(home, Saver, Saver, 0755));
  }
  std::unique_ptr<ScratchFolder> dir;
  std::string home;  // the saver's folder
};

const std::string OldBytes = "the previous contents\n";

}  // namespace

// A lab's way of sharing a file: an ACL entry for one more user (its mask
// shows in the group bits) and an attribute of the saver's own. The save
// replaces the file and the new one has them all, so the other user may
// still write it.
TEST_F(SavedAttributes, ARenamedSaveKeepsTheAclAndTheAttributes) {
  const std::string path = home + "/set.ov2";
  Put(path, OldBytes, Saver, 0644);
  ASSERT_TRUE(Set(path, "system.posix_acl_access",
                  Acl({{UserObj, 6}, {User, 6, Planter}, {GroupObj, 4}, {Mask, 6}, {Other, 4}})));
  ASSERT_TRUE(Set(path, "user.origin", "lab"));
  const auto before = Attributes(path);
  const ino_t oldIno = Stat(path).st_ino;
  ASSERT_EQ(Stat(path).st_mode & 07777, 0664u);

  EXPECT_TRUE(AsUser(Saver, Saver, {}, [&] {
    return plat::WriteFileAtomic(path, std::string("saved"), plat::TargetName::Chosen) == 0;
  }));
  EXPECT_EQ(ReadAll(path), "saved");
  EXPECT_NE(Stat(path).st_ino, oldIno) << "not the renamed save this case is about";
  EXPECT_EQ(Attributes(path), before);
  EXPECT_EQ(Stat(path).st_mode & 07777, 0664u);
  EXPECT_EQ(Stat(path).st_uid, Saver);
  EXPECT_TRUE(AsUser(Planter, Planter, {}, [&] {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    return fd >= 0 && ::close(fd) == 0;
  })) << "the other user lost his access";
}

// An attribute the saver may see but not set (here one the superuser put
// in the security namespace): the file is written in place, so it keeps
// the attribute, and the saver's bytes are in it.
TEST_F(SavedAttributes, AnAttributeTheSaverMayNotSetKeepsTheFileInPlace) {
  const std::string path = home + "/picture.bmp";
  Put(path, OldBytes, Saver, 0644);
  ASSERT_TRUE(Set(path, "user.origin", "lab"));
  if (!Set(path, "security.orvtest", "kept")) FAIL() << "the superuser may not set a security attribute here";
  const auto before = Attributes(path);
  const ino_t oldIno = Stat(path).st_ino;
  EXPECT_TRUE(AsUser(Saver, Saver, {}, [&] {
    return plat::WriteFileAtomic(path, std::string("the new picture, longer than the old one"),
                                 plat::TargetName::Fixed) == 0;
  }));
  EXPECT_EQ(ReadAll(path), "the new picture, longer than the old one");
  EXPECT_EQ(Stat(path).st_ino, oldIno);
  EXPECT_EQ(Attributes(path), before);
  EXPECT_EQ(dir->Names("home"), std::set<std::string>{"picture.bmp"}) << "a temporary file was left behind";
}

// A folder's default ACL: a new file gets it, as any program's new file
// does there; an old file that had no ACL gets none by being saved, nor
// does its mode widen.
TEST_F(SavedAttributes, AFoldersDefaultAclGoesToNewFilesOnly) {
  const std::string& folder = home;
  const std::string grant = Acl({{UserObj, 7}, {User, 6, Planter}, {GroupObj, 5}, {Mask, 7}, {Other, 5}});
  ASSERT_TRUE(Set(folder, "system.posix_acl_default", grant));
  const std::string old = folder + "/old.ov2", fresh = folder + "/new.ov2";
  Put(old, OldBytes, Saver, 0644);
  ASSERT_EQ(::removexattr(old.c_str(), "system.posix_acl_access"), 0);
  ASSERT_EQ(Stat(old).st_mode & 07777, 0644u);

  EXPECT_TRUE(AsUser(Saver, Saver, {}, [&] {
    ::umask(022);
    return plat::WriteFileAtomic(old, std::string("saved"), plat::TargetName::Chosen) == 0 &&
           plat::WriteFileAtomic(fresh, std::string("created"), plat::TargetName::Chosen) == 0;
  }));
  EXPECT_EQ(ReadAll(old), "saved");
  EXPECT_TRUE(Attributes(old).empty());
  EXPECT_EQ(Stat(old).st_mode & 07777, 0644u);
  EXPECT_EQ(Attributes(fresh).count("system.posix_acl_access"), 1u);
  EXPECT_TRUE(AsUser(Planter, Planter, {}, [&] {
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CLOEXEC);
    return fd >= 0 && ::close(fd) == 0;
  }));
}
