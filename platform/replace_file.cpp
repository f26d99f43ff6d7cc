#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr auto kSameOwner = static_cast<uid_t>(-1);

// The file that a write through `path` would reach, whether or not it exists yet.
fs::path FollowLinks(fs::path path) {
  constexpr int kMostLinks = 40;
  std::error_code error;
  for (int i = 0; i < kMostLinks && fs::is_symlink(path, error); ++i) {
    path = path.parent_path() / fs::read_symlink(path, error);
  }
  return path;
}

// Renames only while the new name is free. Network file systems lack the flag, but have links.
int RenameWithoutReplacing(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (link(from, to) != 0) return -1;
  unlink(from);
  return 0;
}

// A new file in the target's folder that is removed again unless it is committed.
class Replacement {
 public:
  explicit Replacement(const Path& path) : target_(FollowLinks(path.Native())) {
    struct stat old {};
    const bool exists = stat(target_.c_str(), &old) == 0;
    if (exists ? !MayReplace(old) : errno != ENOENT) return;
    if (target_.has_filename()) Open();
    if (file_ && exists) KeepOwnerAndPermissions(old);
  }

  ~Replacement() {
    if (!temporary_.empty()) unlink(temporary_.c_str());
  }

  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  FILE* Stream() const { return file_.get(); }

  bool Commit(int (*move)(const char* from, const char* to)) {
    if (std::fflush(Stream()) != 0 || fsync(fileno(Stream())) != 0) return false;
    if (!CloseFile(std::move(file_))) return false;
    if (move(temporary_.c_str(), target_.c_str()) != 0) return false;
    temporary_.clear();
    SyncFolder();
    return true;
  }

 private:
  fs::path Folder() const { return target_.has_parent_path() ? target_.parent_path() : "."; }

  // A rename would go through a write protection, and would replace a device by a plain file.
  // In a sticky folder it fails, however writable the file, for all but the two owners and root.
  bool MayReplace(const struct stat& old) const {
    if (!S_ISREG(old.st_mode) || access(target_.c_str(), W_OK) != 0) return false;
    struct stat folder {};
    if (stat(Folder().c_str(), &folder) != 0) return false;
    const uid_t user = geteuid();
    return !(folder.st_mode & S_ISVTX) || user == 0 || user == old.st_uid || user == folder.st_uid;
  }

  // Exclusive creation steps over whatever a killed process has left behind.
  void Open() {
    for (int attempt = 0;; ++attempt) {
      const fs::path name = Folder() / (".kestrovale-" + std::to_string(getpid()) + '-' +
                                        std::to_string(attempt) + ".tmp");
      file_ = OpenNative(name.c_str(), "wbx");
      if (file_) temporary_ = name;
      if (file_ || errno != EEXIST) return;
    }
  }

  // As far as this process and the file system allow; the content matters more.
  void KeepOwnerAndPermissions(const struct stat& old) const {
    if (fchown(fileno(Stream()), old.st_uid, old.st_gid) != 0) {
      [[maybe_unused]] const int group = fchown(fileno(Stream()), kSameOwner, old.st_gid);
    }
    fchmod(fileno(Stream()), old.st_mode & 0777);
  }

  // Makes the rename itself durable. Some file systems refuse; the file is whole either way.
  void SyncFolder() const {
    const int folder = open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
  }

  fs::path target_;
  fs::path temporary_;
  File file_;
};

}  // namespace

bool ReplaceFile(const Path& path, const FileWriter& write) {
  Replacement replacement(path);
  return replacement.Stream() && write(replacement.Stream()) && replacement.Commit(std::rename);
}

bool CreateNewFile(const Path& path, const FileWriter& write) {
  Replacement file(path);
  return file.Stream() && write(file.Stream()) && file.Commit(RenameWithoutReplacing);
}

bool CanReplaceFile(const Path& path) { return Replacement(path).Stream() != nullptr; }

}  // namespace platform
