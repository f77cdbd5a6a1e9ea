// Files through the path mapping: whole-file reads and a small handle for
// the readers that stream (the unit data file, WAV files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(std::string_view windowsPath);

// A file opened for reading; closed by the destructor. It may also stand
// for bytes already in memory (a kept recording), or keep each piece of the
// file it has read (the unit data), and is read through the same calls with
// the same results as from the file.
class InputFile {
 public:
  InputFile() = default;
  explicit InputFile(std::string_view windowsPath);
  explicit InputFile(std::shared_ptr<const std::string> bytes);
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  bool IsOpen() const { return fd_ >= 0 || memory_ != nullptr; }
  // Reads up to n bytes; returns the count read (0 at the end or on error).
  std::size_t Read(void* buffer, std::size_t n);
  // Reads n bytes at an absolute offset; returns the count read.
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t n);
  bool Seek(std::uint64_t offset);
  // The bytes at `offset` as they lie together in memory: as many of `n` as
  // one piece holds, empty at the end. Only for bytes in memory or a file
  // whose pieces are kept; empty otherwise.
  std::string_view View(std::uint64_t offset, std::size_t n);
  std::uint64_t Size() const;
  void Close();

 private:
  friend InputFile KeepPiecesOf(std::string_view windowsPath);
  struct Pieces {
    std::uint64_t size = 0;  // the file's, when opened
    std::vector<std::string> piece;
    std::vector<bool> read;
  };

  int fd_ = -1;
  std::shared_ptr<const std::string> memory_;
  std::unique_ptr<Pieces> pieces_;
  std::uint64_t position_ = 0;  // in memory_, or in the file when its pieces are kept
};

// The file opened so that each piece of it (64 KB) is read once, when first
// asked for, and kept: reads at offsets are then copies from memory, and a
// short run reads only the pieces it uses. Not open when it cannot be opened.
InputFile KeepPiecesOf(std::string_view windowsPath);

// A recording or a configuration file: read on first use and kept, so that
// using it again asks nothing of the system; read again when its size,
// modification time or identity changed. The check is made when the file is
// used: for the configuration, which a user may edit while the program runs,
// at most every 50 ms (a start-up reads dozens of keys in a row); for a
// recording at most once a second, so that a key echo makes no system call
// at all. Files too large to keep, and relative names, are not kept. Null
// when the file cannot be read or is not kept: the caller then reads it as
// before.
enum class KeptKind { kConfiguration, kRecording };
std::shared_ptr<const std::string> KeptFile(std::string_view windowsPath, KeptKind kind);

// A kept recording as an InputFile, else the file itself.
InputFile OpenRecording(std::string_view windowsPath);

// Forgets every kept file (tests, which rewrite their fixtures at once).
void ForgetKeptFiles();

// A folder entry as the file search reports it.
struct FolderEntry {
  std::string name;  // as stored on the host
  bool isFolder = false;
  bool isHidden = false;  // the name begins with "."
  std::uint64_t size = 0;
};

// The entries of a folder, sorted by name; "." and ".." are not included.
// Empty when the folder cannot be read.
std::vector<FolderEntry> ListFolder(std::string_view windowsPath);

}  // namespace host
