// An in-place save whose space reservation fails after it grew the file, as
// the C library's reservation block by block does where the file system
// cannot reserve space itself: the file keeps its old length and bytes.
// The reservation is the linker's wrap of posix_fallocate (see the
// CMakeLists), since a full disk cannot be made in a test's own folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/SafeFile.h"
#include "tests/common/FileBytes.h"
#include "tests/common/InChild.h"

namespace {
bool fullDisk = false;
}

extern "C" int __real_posix_fallocate(int fd, off_t offset, off_t len);
extern "C" int __wrap_posix_fallocate(int fd, off_t offset, off_t len) {
  if (!fullDisk) return __real_posix_fallocate(fd, offset, len);
  // Half the space taken, then the disk is full.
  if (::ftruncate(fd, offset + len / 2) != 0) return errno;
  return ENOSPC;
}

namespace {

using orv_test::ReadAll;

}  // namespace

TEST(WriteFileAtomic, AFailedReservationLeavesTheOldLength) {
  orv_test::ScratchFolder dir;
  const std::string path = dir.File("set.ov2"), other = dir.File("copy.ov2");
  const std::string old = "the previous contents\n";
  std::ofstream(path, std::ios::binary) << old;
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);  // so the file is written in place

  fullDisk = true;
  const int err = plat::WriteFileAtomic(path, std::string(4096, 'x'), plat::TargetName::Chosen);
  fullDisk = false;
  EXPECT_EQ(err, ENOSPC);
  EXPECT_EQ(std::filesystem::file_size(path), old.size());
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"set.ov2", "copy.ov2"}));

  // The same save with room to spare.
  EXPECT_EQ(plat::WriteFileAtomic(path, std::string(4096, 'x'), plat::TargetName::Chosen), 0);
  EXPECT_EQ(ReadAll(other), std::string(4096, 'x'));
}
