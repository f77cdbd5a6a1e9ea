// A stand-in program for the launcher tests: writes its folder and its
// arguments, each with its length, to the file named by $ARG_RECORDER_OUT.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const char* out = std::getenv("ARG_RECORDER_OUT");
  if (!out) return 2;
  char cwd[4096] = {};
  if (!::getcwd(cwd, sizeof cwd)) return 2;
  std::string record = std::string("cwd ") + cwd + "\n";
  for (int i = 1; i < argc; ++i)
    record += std::to_string(std::strlen(argv[i])) + ":" + argv[i] + "\n";
  // Written aside and renamed, so a reader never sees half a record.
  const std::string partial = std::string(out) + ".part";
  std::FILE* f = std::fopen(partial.c_str(), "wb");
  if (!f) return 2;
  std::fwrite(record.data(), 1, record.size(), f);
  std::fclose(f);
  return std::rename(partial.c_str(), out) == 0 ? 0 : 2;
}
