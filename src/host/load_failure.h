// What failed when a file of the installation was loaded: which file, which
// line, and why, so that the message the user gets names the broken file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace host {

struct LoadFailure {
  std::string file;  // the host path, Windows-1252 for the console
  int line = 0;      // 1-based; 0 when the file as a whole failed
  std::string why;   // Windows-1252: "não existe", "chave errada: XX"
};

// What a loader answers: true when the file loaded, else what failed.
struct LoadResult {
  std::optional<LoadFailure> failure;

  LoadResult() = default;
  LoadResult(LoadFailure f) : failure(std::move(f)) {}  // NOLINT: a failure is a result
  explicit operator bool() const { return !failure; }
};

// A file that could not be opened or read, with the reason the system gives
// ("não existe", "é uma pasta", "sem permissão de leitura").
LoadFailure UnreadableFile(std::string_view windowsPath);
// A folder that could not be entered ("não existe", "não é uma pasta").
LoadFailure MissingFolder(std::string_view windowsPath);
// The failure at a line of a file that was read.
LoadFailure FailureAtLine(std::string_view windowsPath, int line, std::string_view why);

// "/…/portug.pro, linha 12", or the file alone.
std::string WhereOf(const LoadFailure& failure);
// "/…/portug.pro, linha 12: chave errada: XX"
std::string Describe(const LoadFailure& failure);

}  // namespace host
