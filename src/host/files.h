// Files through the path mapping: whole-file reads and a small handle for
// the readers that stream (the unit data file, WAV files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(std::string_view windowsPath);

// A file opened for reading; closed by the destructor.
class InputFile {
 public:
  InputFile() = default;
  explicit InputFile(std::string_view windowsPath);
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  bool IsOpen() const { return fd_ >= 0; }
  // Reads up to n bytes; returns the count read (0 at the end or on error).
  std::size_t Read(void* buffer, std::size_t n);
  // Reads n bytes at an absolute offset; returns the count read.
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t n);
  bool Seek(std::uint64_t offset);
  std::uint64_t Size() const;
  void Close();

 private:
  int fd_ = -1;
};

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
