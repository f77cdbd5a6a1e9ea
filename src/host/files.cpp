// Whole-file reads, a read handle and folder listing through the path mapping.
#include "host/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "host/paths.h"

namespace host {
namespace {

// Reads host files through one handle with three sources: a plain descriptor, shared bytes in
// memory_, or a descriptor whose pieces are kept in pieces_. Read, ReadAt and Seek serve the last
// two from View and position_, and leave a plain descriptor's position to the system. View is
// where pieces are loaded, on first use. Folder listing stands apart and shares only the path
// mapping.
constexpr std::uint64_t kPiece = 64 * 1024;  // of a file whose pieces are kept

}  // namespace

std::optional<std::string> ReadWholeFile(std::string_view windowsPath) {
  InputFile f(windowsPath);
  if (!f.IsOpen()) return std::nullopt;
  // One read of the size the file has, then on until the end in case it grew.
  std::string out(static_cast<std::size_t>(f.Size()), '\0');
  // Cut to what really arrived, in case the file shrank. The loop below also covers files that
  // report size 0 yet have content.
  out.resize(f.Read(out.data(), out.size()));
  char buf[65536];
  for (;;) {
    const std::size_t n = f.Read(buf, sizeof buf);
    if (n == 0) break;
    out.append(buf, n);
  }
  return out;
}

InputFile::InputFile(std::string_view windowsPath) {
  const std::string path = MapPath(windowsPath);
  struct stat st {};
  // Only regular files are opened: a folder would open but not read, and opening a pipe could
  // block.
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

InputFile::InputFile(std::shared_ptr<const std::string> bytes) : memory_(std::move(bytes)) {}

InputFile::InputFile(InputFile&& other) noexcept
    : fd_(other.fd_), memory_(std::move(other.memory_)), pieces_(std::move(other.pieces_)), position_(other.position_) {
  // Without this both destructors would close the same descriptor.
  other.fd_ = -1;
  other.memory_ = nullptr;
  other.position_ = 0;
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  // Moving onto itself would otherwise close the file and lose it.
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    memory_ = std::move(other.memory_);
    pieces_ = std::move(other.pieces_);
    position_ = other.position_;
    other.fd_ = -1;
    other.memory_ = nullptr;
    other.position_ = 0;
  }
  return *this;
}

InputFile::~InputFile() { Close(); }

void InputFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Resetting every member makes a second Close do nothing.
  fd_ = -1;
  memory_ = nullptr;
  pieces_ = nullptr;
  position_ = 0;
}

std::size_t InputFile::Read(void* buffer, std::size_t n) {
  if (memory_ || pieces_) {
    // Pieces are loaded with pread, which does not move the descriptor's position, so position_ is
    // advanced here.
    const std::size_t got = static_cast<std::size_t>(ReadAt(position_, buffer, n));
    position_ += got;
    return got;
  }
  if (fd_ < 0) return 0;
  std::size_t done = 0;
  auto* p = static_cast<char*>(buffer);
  while (done < n) {
    const ssize_t r = ::read(fd_, p + done, n - done);
    // A read may give less than asked, so the loop goes on until n bytes, the end or an error;
    // bytes read before an error still count.
    if (r <= 0) break;
    done += static_cast<std::size_t>(r);
  }
  return done;
}

std::size_t InputFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t n) {
  if (memory_ || pieces_) {
    std::size_t got = 0;
    // View stops at the end of a piece: 10 bytes at offset 65530 come as 6 from piece 0 and 4 from
    // piece 1.
    while (got < n) {
      const std::string_view v = View(offset + got, n - got);
      if (v.empty()) break;
      std::memcpy(static_cast<char*>(buffer) + got, v.data(), v.size());
      got += v.size();
    }
    return got;
  }
  if (fd_ < 0) return 0;
  std::size_t done = 0;
  auto* p = static_cast<char*>(buffer);
  while (done < n) {
    const ssize_t r = ::pread(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (r <= 0) break;
    done += static_cast<std::size_t>(r);
  }
  return done;
}

std::string_view InputFile::View(std::uint64_t offset, std::size_t n) {
  if (memory_) {
    // Needed before substr, which throws when the start lies past the end.
    if (offset >= memory_->size()) return {};
    return std::string_view(*memory_).substr(static_cast<std::size_t>(offset), n);
  }
  if (!pieces_ || offset >= pieces_->size) return {};
  // Offset 70000 falls in piece 1, at byte 4464.
  const std::size_t index = static_cast<std::size_t>(offset / kPiece);
  std::string& piece = pieces_->piece[index];
  if (!pieces_->read[index]) {
    // Read once, as far as the file gives; a short piece ends the file.
    const std::uint64_t start = static_cast<std::uint64_t>(index) * kPiece;
    // The last piece is shorter: a file of 100000 bytes has 34464 in piece 1.
    piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, pieces_->size - start)));
    std::size_t done = 0;
    while (done < piece.size()) {
      const ssize_t r = ::pread(fd_, piece.data() + done, piece.size() - done, static_cast<off_t>(start + done));
      if (r <= 0) break;
      done += static_cast<std::size_t>(r);
    }
    piece.resize(done);
    // Marked even after a failed or short read, so the piece is not tried again. A piece is not
    // resized after this, which keeps views into it valid until the handle lets go of its pieces.
    pieces_->read[index] = true;
  }
  const std::size_t at = static_cast<std::size_t>(offset % kPiece);
  if (at >= piece.size()) return {};
  return std::string_view(piece).substr(at, n);
}

bool InputFile::Seek(std::uint64_t offset) {
  if (memory_ || pieces_) {
    // As lseek: any offset may be set; reading past the end gives nothing.
    if (offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
    position_ = offset;
    return true;
  }
  return fd_ >= 0 && ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

std::uint64_t InputFile::Size() const {
  if (memory_) return memory_->size();
  if (pieces_) return pieces_->size;
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

InputFile KeepPiecesOf(std::string_view windowsPath) {
  InputFile f(windowsPath);
  if (!f.IsOpen()) return f;
  auto pieces = std::make_unique<InputFile::Pieces>();
  pieces->size = f.Size();
  // Rounded up: 65536 bytes make one piece, 65537 make two, and an empty file none.
  const std::size_t count = static_cast<std::size_t>((pieces->size + kPiece - 1) / kPiece);
  pieces->piece.resize(count);
  pieces->read.assign(count, false);
  // The descriptor stays open beside the pieces, since View reads from it later.
  f.pieces_ = std::move(pieces);
  return f;
}

InputFile OpenRecording(std::string_view windowsPath) {
  // The handle shares ownership of the bytes, so they last as long as it does.
  if (auto kept = KeptFile(windowsPath, KeptKind::kRecording)) return InputFile(std::move(kept));
  return InputFile(windowsPath);
}

std::vector<FolderEntry> ListFolder(std::string_view windowsPath) {
  std::vector<FolderEntry> out;
  const std::string folder = MapPath(windowsPath);
  // An empty mapped path is taken as the current folder.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return out;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    FolderEntry entry;
    entry.name = name;
    entry.isHidden = name[0] == '.';
    struct stat st {};
    // stat follows links, so a link to a folder counts as a folder. If it fails, as for a dangling
    // link, the entry is still listed, as a file of size 0.
    if (::stat(((folder.empty() ? std::string(".") : folder) + "/" + name).c_str(), &st) == 0) {
      entry.isFolder = S_ISDIR(st.st_mode);
      entry.size = static_cast<std::uint64_t>(st.st_size);
    }
    out.push_back(std::move(entry));
  }
  ::closedir(dir);
  // readdir promises no order. Names compare by bytes, so "B" comes before "a".
  std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return out;
}

}  // namespace host
