// The edited file on disk, by its Linux name: reading it with the reason
// when that fails, noticing another program's change, and saving so that
// the file keeps its owner, group, mode, links and ACLs and is never left
// half written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// What identifies the file's contents as they were read or last saved.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a name leads to (links followed).
FileStamp StampOf(const std::string& hostPath);

enum class LoadStatus { kLoaded, kMissing, kUnreadable };
struct LoadedFile {
  LoadStatus status = LoadStatus::kMissing;
  std::string bytes;
  FileStamp stamp;
  std::string reason;  // why it could not be read, for standard error
};

// Missing means nothing is there (a dangling link counts: the save creates
// the file it points to). Anything else that cannot be read whole is
// unreadable: no permission, a folder, a loop of links, an I/O error.
LoadedFile LoadFile(const std::string& hostPath);

enum class SaveStatus { kSaved, kChangedOnDisk, kFailed };
struct SaveResult {
  SaveStatus status = SaveStatus::kFailed;
  std::string reason;  // for standard error
  FileStamp stamp;     // of the file as saved, or as put back (restored)
  bool restored = false;  // a failed write in place was undone: the old contents are back
};

// Writes the bytes as the file's new contents. With `expected`, a file whose
// stamp no longer matches it (another program wrote, created or replaced
// it) is left alone: kChangedOnDisk. A file the user may not write is
// refused. The new copy is written and flushed beside the file and renamed
// over it; when that would lose something the file has (a second name, an
// owner or ACL the copy cannot take, a folder that takes no new files) the
// file is written in place instead, after a flushed copy of its old
// contents has been made beside it. Symbolic links are followed. After a
// save, the temporary files that killed saves of this document left are
// removed.
SaveResult SaveFile(const std::string& hostPath, std::string_view bytes, const FileStamp* expected);

// The name of the emergency copy of a document: NAME.quiled-salvo beside
// it, NAME cut so that the whole fits the file system's limit.
std::string EmergencyCopyName(const std::string& hostPath);
// Writes the bytes to a new emergency copy (NAME.quiled-salvo, or with -2,
// -3 ... when older copies are still there). Returns its name, or "" with
// the reason.
std::string WriteEmergencyCopy(const std::string& hostPath, std::string_view bytes, std::string* reason);
// The emergency copies of a document that exist, oldest name first.
std::vector<std::string> EmergencyCopiesOf(const std::string& hostPath);

// The prefix of the names of this document's temporary files.
std::string TemporaryPrefix(const std::string& base);

}  // namespace host
