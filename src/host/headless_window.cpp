// The headless window: no pixels; keys come from the script, one key at a
// time, when the program waits for a key with an empty key queue.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <optional>
#include <mutex>

#include "host/backend.h"
#include "host/clock.h"
#include "host/cp1252.h"
#include "host/files.h"
#include "host/key_script.h"
#include "host/module_state.h"

namespace host {
namespace {

std::mutex gScriptMutex;
// Guarded by gScriptMutex.
struct ScriptState {
  std::deque<ScriptKey> keys;
  bool given = false;
};
ScriptState gState;

void ResetScriptState() {
  std::lock_guard<std::mutex> lock(gScriptMutex);
  gState = ScriptState{};
}
[[maybe_unused]] const bool kResetRegistered = RegisterStateReset(ResetScriptState);

// The messages a keyboard makes for one scripted key.
void Deliver(const ScriptKey& key) {
  const Hwnd w = ConsoleWindowHandle();
  const bool alt = (key.modifiers & kAltDown) != 0;
  const bool ctrl = (key.modifiers & kCtrlDown) != 0;
  // Alt without Ctrl, and F10, are system keys.
  const bool system = (alt && !ctrl) || key.virtualKey == VK_F10;
  const WParam vk = static_cast<WParam>(key.virtualKey);
  if (key.virtualKey != 0)
    internal::EnqueueMessage(Message{w, system ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, 1, key.modifiers});
  if (key.character >= 0)
    internal::EnqueueMessage(Message{w, system ? WM_SYSCHAR : WM_CHAR,
                                     static_cast<WParam>(key.character), 1, key.modifiers});
  if (key.virtualKey != 0)
    internal::EnqueueMessage(Message{w, system ? WM_SYSKEYUP : WM_KEYUP, vk,
                                     static_cast<LParam>(0xC0000001u), key.modifiers});
}

class HeadlessWindow final : public internal::WindowBackendImpl {
 public:
  bool Create(const WindowLook& look, std::string_view) override {
    cells_ = CellMetrics{};
    if (look.fontWidth > 0) cells_.width = look.fontWidth;
    if (look.fontHeight > 0) cells_.lineHeight = look.fontHeight;
    cells_.ascent = cells_.lineHeight * 4 / 5;
    return true;
  }
  CellMetrics Cells() override { return cells_; }
  // A window at the top of its screen, the active one.
  WindowPlacement Placement() override {
    WindowPlacement p;
    p.bottom = kGridRows * cells_.lineHeight;
    return p;
  }
  // No pixels: the view has nothing to show, but the magnifier still runs.
  bool BeginMagnifier() override { return true; }
  void Destroy() override {}
  bool SetClipboard(std::string_view text) override {
    clipboard_ = std::string(text);
    hasClip_ = true;
    return true;
  }
  ClipboardRead GetClipboard(std::string& out) override {
    if (!hasClip_) return ClipboardRead::kNoText;
    out = clipboard_;
    return ClipboardRead::kText;
  }
  void ShowMessageBox(std::string_view title, std::string_view text) override {
    std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(title).c_str(), Cp1252ToUtf8(text).c_str());
  }
  void Poll() override {}
  void Wake() override {
    {
      std::lock_guard<std::mutex> lock(wakeMutex_);
      woken_ = true;
    }
    wakeUp_.notify_one();
  }
  void SetAwaitingKey(bool awaiting) override { awaiting_ = awaiting; }

  void Wait() override {
    if (!internal::QueueEmpty()) return;
    if (!awaiting_) {
      // In real time (a real sound device behind a headless run) the wait
      // sleeps until something is posted, such as a block-done notice.
      if (!VirtualTime()) {
        std::unique_lock<std::mutex> lock(wakeMutex_);
        wakeUp_.wait_for(lock, std::chrono::milliseconds(20), [this] { return woken_; });
        woken_ = false;
      }
      return;
    }
    if (internal::DeliverNextScriptKey()) return;
    // The script is over: close the window as a user would; should the
    // program still wait, end it rather than hang.
    ++waitsAfterEnd_;
    const Hwnd w = ConsoleWindowHandle();
    if (waitsAfterEnd_ == 1 && w) PostMessage(w, WM_CLOSE, 0, 0);
    else if (waitsAfterEnd_ <= 2 || !w) PostQuitMessage(255);
    else if (waitsAfterEnd_ > 1000) std::_Exit(3);
  }

 private:
  CellMetrics cells_;
  bool awaiting_ = false;
  bool hasClip_ = false;
  std::string clipboard_;
  int waitsAfterEnd_ = 0;
  std::mutex wakeMutex_;
  std::condition_variable wakeUp_;
  bool woken_ = false;
};

}  // namespace

bool AppendScriptKeys(std::string_view utf8) {
  auto keys = ParseKeyScript(utf8, nullptr);
  if (!keys) return false;
  std::lock_guard<std::mutex> lock(gScriptMutex);
  gState.keys.insert(gState.keys.end(), keys->begin(), keys->end());
  return true;
}

std::size_t PendingScriptKeys() {
  std::lock_guard<std::mutex> lock(gScriptMutex);
  return gState.keys.size();
}

namespace internal {

bool ScriptGiven() {
  std::lock_guard<std::mutex> lock(gScriptMutex);
  return gState.given;
}

bool DeliverNextScriptKey() {
  std::lock_guard<std::mutex> lock(gScriptMutex);
  if (gState.keys.empty()) return false;
  const ScriptKey key = gState.keys.front();
  gState.keys.pop_front();
  Deliver(key);
  return true;
}

std::unique_ptr<WindowBackendImpl> MakeHeadlessWindow() { return std::make_unique<HeadlessWindow>(); }

bool LoadKeyScript(const std::string& hostPath, std::string* error) {
  // Read as a stream, so that a pipe (--keys <(...)) serves as well as a
  // file, and in pieces, so that an endless one stops at the limit.
  std::ifstream in(hostPath, std::ios::binary);
  if (!in.is_open()) {
    if (error) *error = "cannot read the key script " + hostPath;
    return false;
  }
  std::string text;
  char piece[65536];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxKeyScriptBytes) {
      if (error)
        *error = "the key script " + hostPath + " is larger than " +
                 std::to_string(kMaxKeyScriptBytes >> 20) + " MiB";
      return false;
    }
  }
  if (in.bad()) {
    if (error) *error = "cannot read the key script " + hostPath;
    return false;
  }
  std::string parseError;
  auto keys = ParseKeyScript(text, &parseError);
  if (!keys) {
    if (error) *error = "key script " + hostPath + ": " + parseError;
    return false;
  }
  std::lock_guard<std::mutex> lock(gScriptMutex);
  gState.keys.assign(keys->begin(), keys->end());
  gState.given = true;
  return true;
}

}  // namespace internal
}  // namespace host
