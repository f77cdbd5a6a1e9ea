// The WAV file reader on arbitrary bytes: never a read outside a buffer,
// never a hang.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "audio/wave_player.h"
#include "host/host.h"

namespace {
std::string gPath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  host::InitHostForTests();
  char tmpl[] = "/tmp/zeltra-fuzz-wav-XXXXXX";
  const int fd = ::mkstemp(tmpl);
  if (fd < 0) std::abort();
  ::close(fd);
  gPath = tmpl;
  std::atexit([] { ::unlink(gPath.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(gPath.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  const std::int32_t result = audio::WavePlayFile(gPath);
  (void)result;
  return 0;
}
