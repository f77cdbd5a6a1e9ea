// The MBROLA library's entry points over the mbrola program. Each text runs
// one mbrola process, from its first write_MBR to the end of its output
// after flush_MBR: a text that ends with the program's exit needs no marker
// to find its last sample, and nothing of one text can be read out with the
// next. reset_MBR, close_MBR and a new text after an error stop whatever
// process is left. Starting mbrola and loading its voice takes about a
// millisecond: reset_MBR, which begins every text, starts the process for
// it at once, so that the voice loads while the caller prepares the lines.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "host/mbrola_api.h"
#include "mbrola_process.h"

#define MBR_EXPORT extern "C" __attribute__((visibility("default")))

namespace mbrola_library {
namespace {

enum Error { kNoError = 0, kNotInitialised = 1, kCannotStart = 2, kProgramFailed = 3 };

struct State {
  bool initialised = false;
  RunOptions options;
  int frequency = 16000;
  std::unique_ptr<MbrolaProcess> current = std::make_unique<MbrolaProcess>();
  // Started ahead by reset_MBR with `spareOptions`, for the next text.
  std::unique_ptr<MbrolaProcess> spare = std::make_unique<MbrolaProcess>();
  RunOptions spareOptions;
  int error = kNoError;
  std::string errorText;
  bool flushed = false;
  // Lines go to the program a few hundred bytes at a time: one send per
  // line would wake it up for every phoneme.
  std::string input;
};

constexpr std::size_t kSendAt = 512;

State& S() {
  static State s;
  return s;
}

void Fail(int code, std::string text) {
  State& s = S();
  s.error = code;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  s.errorText = std::move(text);
}

// What the program said, or what became of it.
void FailFromProcess() {
  const std::string& said = S().current->Messages();
  Fail(kProgramFailed, said.empty() ? "mbrola ended without finishing the text" : said);
}

void StartSpare() {
  State& s = S();
  if (!s.initialised) return;
  if (s.spare->Running() && s.spareOptions == s.options) return;
  s.spare->Kill();
  s.spareOptions = s.options;
  if (!s.spare->Start(s.options)) s.spare->Kill();
}

bool EnsureProcess() {
  State& s = S();
  if (s.current->Running() && !s.flushed) return true;
  s.current->Kill();
  s.input.clear();
  s.flushed = false;
  if (!s.initialised) {
    Fail(kNotInitialised, "init_MBR was not called");
    return false;
  }
  if (s.spare->Running() && s.spareOptions == s.options) {
    std::swap(s.current, s.spare);
    return true;
  }
  if (!s.current->Start(s.options)) {
    Fail(kCannotStart, s.current->Messages());
    return false;
  }
  return true;
}

int CopyText(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return static_cast<int>(text.size());
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", text.c_str());
  return static_cast<int>(text.size());
}

// Runs a short silence through the voice: the program and the database
// answer for themselves before the first text.
bool Probe() {
  State& s = S();
  if (!s.current->Start(s.options)) {
    Fail(kCannotStart, s.current->Messages());
    return false;
  }
  bool ok = s.current->Send("_ 10\n");
  s.current->CloseInput();
  while (!s.current->Finished()) {
    s.current->Collect(true);
    short sink[512];
    while (s.current->TakeSamples(sink, 512) > 0) {
    }
  }
  ok = ok && s.current->EndedWell();
  if (!ok) FailFromProcess();
  s.current->Kill();
  return ok;
}

}  // namespace
}  // namespace mbrola_library

using mbrola_library::S;

MBR_EXPORT int init_MBR(const char* database) {
  auto& s = S();
  s.current->Kill();
  s.flushed = false;
  s.error = mbrola_library::kNoError;
  s.errorText.clear();
  s.spare->Kill();
  s.options.database = database ? database : "";
  s.initialised = true;
  if (!mbrola_library::Probe()) {
    s.initialised = false;
    return -1;
  }
  return 0;
}

MBR_EXPORT int init_rename_MBR(const char* database, const char*, const char*) {
  return init_MBR(database);
}

MBR_EXPORT int write_MBR(const char* line) {
  auto& s = S();
  if (!mbrola_library::EnsureProcess()) return -1;
  // One line to the program, whatever ended it here.
  std::string text = line ? line : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  text += '\n';
  s.input += text;
  if (s.input.size() < mbrola_library::kSendAt) return 1;
  const bool sent = s.current->Send(s.input);
  s.input.clear();
  if (!sent) {
    s.current->Collect(false);
    mbrola_library::FailFromProcess();
    s.current->Kill();
    return -1;
  }
  return 1;
}

MBR_EXPORT int flush_MBR() {
  auto& s = S();
  if (!s.current->Running()) return 0;
  // A program that died here is reported by read_MBR, at the end of its output.
  if (!s.input.empty()) s.current->Send(s.input);
  s.input.clear();
  s.current->CloseInput();
  s.flushed = true;
  return 1;
}

MBR_EXPORT int read_MBR(short* samples, int wanted) {
  auto& s = S();
  if (!samples || wanted <= 0) return 0;
  if (!s.current->Running() && !s.current->Finished()) return 0;
  s.current->Collect(s.flushed && s.current->SamplesReady() == 0);
  const std::size_t n = s.current->TakeSamples(samples, static_cast<std::size_t>(wanted));
  if (n > 0) return static_cast<int>(n);
  if (s.current->Finished()) {
    const bool well = s.current->EndedWell();
    if (!well) mbrola_library::FailFromProcess();
    s.current->Kill();
    s.flushed = false;
    return well ? 0 : -1;
  }
  return 0;
}

MBR_EXPORT void close_MBR() {
  auto& s = S();
  s.current->Kill();
  s.input.clear();
  s.spare->Kill();
  s.flushed = false;
  s.initialised = false;
}

MBR_EXPORT void reset_MBR() {
  auto& s = S();
  s.current->Kill();
  s.input.clear();
  s.flushed = false;
  s.error = mbrola_library::kNoError;
  s.errorText.clear();
  mbrola_library::StartSpare();
}

MBR_EXPORT int lastError_MBR() { return S().error; }
MBR_EXPORT int lastErrorStr_MBR(char* buffer, int size) {
  return mbrola_library::CopyText(S().errorText, buffer, size);
}
MBR_EXPORT void setNoError_MBR(int on) { S().options.carryOn = on != 0; }
MBR_EXPORT int getNoError_MBR() { return S().options.carryOn ? 1 : 0; }
// Samples are always 16-bit linear.
MBR_EXPORT int readtype_MBR(int type) { return type == 0 ? 1 : 0; }
// The program writes at the voice's own rate; the rate is only remembered.
MBR_EXPORT void setFreq_MBR(int hz) { S().frequency = hz; }
MBR_EXPORT int getFreq_MBR() { return S().frequency; }
MBR_EXPORT void setVolumeRatio_MBR(float ratio) { S().options.volume = ratio; }
MBR_EXPORT float getVolumeRatio_MBR() { return S().options.volume; }
MBR_EXPORT int getVersion_MBR(char* buffer, int size) {
  return mbrola_library::CopyText("3.3 (over the mbrola program)", buffer, size);
}
MBR_EXPORT int getDatabaseInfo_MBR(char* buffer, int size, int index) {
  return mbrola_library::CopyText(index == 0 ? S().options.database : std::string(), buffer, size);
}
// Input lines are always the program's own syntax.
MBR_EXPORT void setParser_MBR(void*) {}
// Phones are built by lines here; the phone interface makes none.
MBR_EXPORT void* init_Phone(const char*, float) { return nullptr; }
MBR_EXPORT void reset_Phone(void*) {}
MBR_EXPORT void close_Phone(void*) {}
MBR_EXPORT int appendf0_Phone(void*, float, float) { return 0; }
