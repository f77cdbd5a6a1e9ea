// The program's standard text streams, bound to the console: output goes
// through a 128-byte buffer into WriteChars, input comes a line at a time
// from ReadInputLine.
#include <cstring>

#include "console/console.h"
#include "console/key_codes.h"
#include "host/module_state.h"

namespace console {
namespace {

constexpr std::uint16_t kBufferSize = 128;

struct Streams {
  char out[kBufferSize];
  std::uint16_t outCount = 0;
  char in[kBufferSize];
  std::uint16_t inPos = 0, inEnd = 0;
};

Streams& S() {
  static Streams s;
  return s;
}

void ResetStreams() { S() = Streams{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetStreams);

// The buffered bytes go to the screen; keys and paint requests that came in
// meanwhile are then handled.
void Flush() {
  auto& s = S();
  if (s.outCount > 0) WriteChars(s.out, s.outCount);
  s.outCount = 0;
  KeyPressed();
}

void Put(std::string_view text) {
  auto& s = S();
  for (char c : text) {
    if (s.outCount == kBufferSize) Flush();
    s.out[s.outCount++] = c;
  }
}

}  // namespace

std::uint16_t ReadInputLine(char* buffer, std::uint16_t capacity) {
  int count = 0;
  for (;;) {
    const std::uint8_t key = ReadKeyCode();
    if (key == kKeyEnter) break;
    if (key == kKeyBackspace) {
      if (count > 0) {
        --count;
        WriteChars("\b", 1);
      }
    } else if (key >= kKeySpace && count < capacity - 2) {
      buffer[count++] = static_cast<char>(key);
      WriteChars(reinterpret_cast<const char*>(&key), 1);
    }
  }
  // Room for the line end is kept even with a capacity below 2.
  if (count + 2 <= capacity) {
    buffer[count] = 13;
    buffer[count + 1] = 10;
  }
  WriteChars("\r\n", 2);
  return static_cast<std::uint16_t>(count + 2 <= capacity ? count + 2 : count);
}

void Write(std::string_view text) {
  Put(text);
  Flush();
}

void WriteLine(std::string_view text) {
  Put(text);
  Put("\r\n");
  Flush();
}

std::string ReadLine() {
  auto& s = S();
  if (s.outCount > 0) Flush();
  if (s.inPos >= s.inEnd) {
    s.inEnd = ReadInputLine(s.in, kBufferSize);
    s.inPos = 0;
  }
  std::string line;
  while (s.inPos < s.inEnd && s.in[s.inPos] != 13 && s.in[s.inPos] != 10) line += s.in[s.inPos++];
  while (s.inPos < s.inEnd && (s.in[s.inPos] == 13 || s.in[s.inPos] == 10)) ++s.inPos;
  return line;
}

}  // namespace console
