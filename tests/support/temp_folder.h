// A folder of the test's own under the system's temporary folder. Its name
// is made unique by mkdtemp, so tests running side by side, and two builds
// testing at once on one machine, never share one; it goes, with all it
// holds, when the folder object does, or when the process that made it
// ends through exit() with the folder still there (a death test's child).
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace testing_support {

namespace temp_folder_detail {

// The folders alive, each with the process that made it: a forked child
// that ends never takes its parent's folders with it.
class LiveFolders {
 public:
  static LiveFolders& Get() {
    static LiveFolders live;
    return live;
  }
  void Add(const std::string& path) {
    const std::lock_guard<std::mutex> lock(mutex_);
    owners_[path] = ::getpid();
  }
  void Remove(const std::string& path) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = owners_.find(path);
    if (it == owners_.end()) return;
    if (it->second == ::getpid()) {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
    owners_.erase(it);
  }
  ~LiveFolders() {
    for (const auto& [path, owner] : owners_) {
      std::error_code ec;
      if (owner == ::getpid()) std::filesystem::remove_all(path, ec);
    }
  }

 private:
  std::mutex mutex_;
  std::map<std::string, pid_t> owners_;
};

}  // namespace temp_folder_detail

class TempFolder {
 public:
  // `prefix` names the folder ("zeltra-save-k3J9aQ"), for whoever finds one
  // that a killed test left behind.
  explicit TempFolder(std::string_view prefix = "zeltra-test") {
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(tmpl.data())) {
      std::perror("mkdtemp");  // a test must never write where it was started instead
      std::abort();
    }
    path_ = tmpl;
    temp_folder_detail::LiveFolders::Get().Add(path_);
  }
  ~TempFolder() { temp_folder_detail::LiveFolders::Get().Remove(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::filesystem::path dir() const { return path_; }

  // Writes `bytes` as they are to `relative` inside the folder, making the
  // folders on the way; returns the file's path.
  std::string Write(std::string_view relative, std::string_view bytes) const {
    const std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }

 private:
  std::string path_;
};

}  // namespace testing_support
