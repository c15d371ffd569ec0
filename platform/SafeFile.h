#pragma once
// Reading and replacing the files of ours (settings, function sets, tables,
// pictures). Qt-free, so the engines' fuzz and sanitizer builds can use it.
//
// Reads accept only regular files and never block: a FIFO, a device or a
// folder in place of a file is refused at once. A write decides once, on
// descriptors, where it goes (the path is walked a name at a time and every
// later step is relative to the folder found), so a folder or link swapped
// in meanwhile redirects nothing. It keeps a file's owner, group, mode,
// extended attributes (ACLs among them) and hard links, and on any failure
// leaves the file byte for byte as it was: the new bytes go to a private
// temporary file created exclusively beside the target (beside the file a
// chosen link names), are synced, and only then is that file renamed over
// the target, wherever it can carry all of the old file; otherwise
// (another user's file, a group this user cannot give, an attribute this
// user may not set, a second hard link, a folder this user may not write)
// the file is written over itself, with its space reserved first and its
// old bytes put back when the write fails.
#include <cstddef>
#include <string>

namespace plat {

// Reads at most `limit` bytes of the regular file at `path` into `out`
// (pass one more than the largest size you accept to see an oversized file).
// Returns 0, or an errno value: the failed open or read, EISDIR for a folder,
// EINVAL for anything else that is not a regular file.
int ReadRegularFile(const std::string& path, std::size_t limit, std::string& out);

// Whose name a written file has, which decides what a symbolic link there
// means.
enum class TargetName {
  // The program's own file at a fixed name (the settings files, "last.ov2"):
  // a link at that name is replaced by the file like anything else there,
  // and the file it names is never written.
  Fixed,
  // A name the user chose in a file dialog: a link there stands for the file
  // it names (through any chain of links), which is replaced in its own
  // folder while the link stays. A link to a missing file creates that file
  // when its folder exists; a folder, or a link to one, is refused with
  // EISDIR, anything else that is no regular file (a FIFO, a socket, a
  // device), or a link to it, with EINVAL. A link in a sticky folder that
  // anyone may write is followed only when it belongs to this user or to the
  // folder's owner, as the system's protection of such folders has it (even
  // where that protection is off); another's is refused with
  // LinkOfAnotherUser and nothing is written or created through it.
  Chosen,
};

// The refusal of a link another user put in a shared folder. No errno value:
// the system would give EACCES, which would tell the user the wrong reason.
constexpr int LinkOfAnotherUser = 0x10000;

// The refusal of a file with a second name (a hard link) in a sticky folder
// anyone may write, which this user may not replace there: the other name
// may be another user's link to this user's file, which must not be written
// through it.
constexpr int HardLinkInSharedFolder = 0x10001;

// Replaces the file at `path` with `size` bytes from `data`. A new file gets
// the permissions 0666 less the umask (or as the folder's default ACL has
// it); an existing one keeps its own, and its attributes. In a sticky folder
// anyone may write, a file with more than one name is replaced by the new
// file, never written through. An existing file this user may not write, or
// one without any write permission (so even the superuser's save keeps a
// file made read-only), is refused and kept. Once the new file has been
// renamed into place the save is done: the folder is then synced where it
// can be opened, and a failure there is not a failed save.
// Returns 0, LinkOfAnotherUser, HardLinkInSharedFolder, EAGAIN when the file
// kept changing under the save, or the errno value the system gave for the
// failed step.
int WriteFileAtomic(const std::string& path, const void* data, std::size_t size, TargetName name);
inline int WriteFileAtomic(const std::string& path, const std::string& bytes, TargetName name) {
  return WriteFileAtomic(path, bytes.data(), bytes.size(), name);
}

// A write beyond the file-size limit (RLIMIT_FSIZE) then fails with EFBIG
// and is reported like any failed save, instead of the signal killing the
// program and leaving its temporary file behind. Called once at start-up.
void IgnoreFileSizeSignal();

// The text of an errno value in Russian, as the programs' messages quote it
// (never empty; an uncommon value gives its number).
std::string SysErrorText(int err);

// Why a save failed, for a value WriteFileAtomic returned, as the programs'
// messages give it: plain words on what stands in the way ("нет права
// записывать этот файл или его папку"), in lower case.
std::string WriteErrorReason(int err);

// The one message of a failed save in both programs, for every kind of file:
// "Не удалось записать файл «path»: " and the reason.
std::string WriteErrorText(const std::string& path, int err);

}  // namespace plat
