// Checks run in a forked child, for what belongs to the whole process: the
// file-size limit with its signal, and the user the process runs as; and
// the scratch folders such a child can reach. The child reports by its exit
// status only; it ends with _exit, so nothing of the test program (Qt,
// gtest) is torn down twice.
#pragma once

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace orv_test {

// Exit status of a child whose set-up (limit, user) failed before the check.
constexpr int ChildSetupFailed = 2;

// Runs `check` in a forked child: passes when it returned true, fails when it
// returned false or the child was killed by a signal.
inline ::testing::AssertionResult InChild(const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child < 0) return ::testing::AssertionFailure() << "fork: " << std::strerror(errno);
  if (child == 0) ::_exit(check() ? 0 : 1);
  int status = 0;
  pid_t got = 0;
  while ((got = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  if (got != child) return ::testing::AssertionFailure() << "waitpid: " << std::strerror(errno);
  if (WIFSIGNALED(status)) return ::testing::AssertionFailure() << "the child was killed by signal " << WTERMSIG(status);
  if (!WIFEXITED(status)) return ::testing::AssertionFailure() << "the child did not end normally";
  if (WEXITSTATUS(status) == ChildSetupFailed)
    return ::testing::AssertionFailure() << "the child could not be set up";
  if (WEXITSTATUS(status) != 0) return ::testing::AssertionFailure() << "the check failed in the child";
  return ::testing::AssertionSuccess();
}

// `check` in a child whose file-size limit is `bytes`: a longer write fails
// there with EFBIG, or its signal kills the child unless ignored.
inline ::testing::AssertionResult UnderFileSizeLimit(rlim_t bytes, const std::function<bool()>& check) {
  return InChild([&] {
    struct rlimit lim {};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(ChildSetupFailed);
    return check();
  });
}

// `check` in a child that runs as the user `uid` with the group `gid` and
// the further groups `groups`, as another user of a shared machine would.
// Only the superuser can become another user: the tests that use this
// require him.
inline ::testing::AssertionResult AsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                                         const std::function<bool()>& check) {
  return InChild([&] {
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
        ::setresuid(uid, uid, uid) != 0 || ::geteuid() != uid)
      ::_exit(ChildSetupFailed);
    return check();
  });
}

// `check` in a child without the superuser's rights, so that the access of
// files and folders is checked as for any user: when the tests run as root,
// the child becomes "nobody" (group "nogroup"), else it stays who it is.
// Anything the child must reach has to be open to others (see ScratchFolder).
inline ::testing::AssertionResult AsPlainUser(const std::function<bool()>& check) {
  if (::geteuid() != 0) return InChild(check);
  const struct passwd* pw = ::getpwnam("nobody");
  return AsUser(pw ? pw->pw_uid : 65534, pw ? pw->pw_gid : 65534, {}, check);
}

// Users and a group of no system account, for a machine that several users
// share: the owner of a shared folder, a user who plants links there, the
// user who saves, and the lab's group the last two belong to.
constexpr uid_t TeacherUid = 61001, PlanterUid = 61002, SaverUid = 61003;
constexpr gid_t LabGid = 61010;

// Gives the file, folder or link at `path` to `uid` and `gid`, and (but for
// a link) the mode `mode`.
inline ::testing::AssertionResult Own(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
  struct stat st {};
  if (::lchown(path.c_str(), uid, gid) != 0 || ::lstat(path.c_str(), &st) != 0 ||
      (!S_ISLNK(st.st_mode) && ::chmod(path.c_str(), mode) != 0))
    return ::testing::AssertionFailure() << path << ": " << std::strerror(errno);
  return ::testing::AssertionSuccess();
}

// A scratch folder of the test's own, removed with all it holds when the
// test ends. With `ForOthers` a child that takes another identity
// (AsPlainUser, AsUser) reaches it too: it is made in the system's temporary
// folder (TMPDIR) when a plain user may pass through that folder's parents,
// else (TMPDIR inside a private folder) in /tmp, which every user may pass,
// and it is open to all for reading and searching.
class ScratchFolder {
 public:
  enum Reach { OwnUser, ForOthers };
  // In `parent` (the system's temporary folder when empty).
  explicit ScratchFolder(Reach reach = OwnUser, const std::string& parent = "") {
    path_ = Make(parent.empty() ? std::filesystem::temp_directory_path().string() : parent);
    if (reach == OwnUser || path_.empty()) return;
    ::chmod(path_.c_str(), 0755);
    const std::string probe = path_;
    if (AsPlainUser([&] { return ::access(probe.c_str(), X_OK) == 0; })) return;
    Remove();
    path_ = Make("/tmp");
    ::chmod(path_.c_str(), 0755);
  }
  ~ScratchFolder() { Remove(); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Every name in the folder `sub` of it, links and folders included.
  std::set<std::string> Names(const std::string& sub = "") const { return NamesIn(sub.empty() ? path_ : File(sub)); }
  // Every name in the folder `folder`.
  static std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
  }

 private:
  static std::string Make(const std::string& parent) {
    std::string tmpl = parent + "/orvtest.XXXXXX";
    return ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  void Remove() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string path_;
};

}  // namespace orv_test
