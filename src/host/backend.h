// What a window or audio backend provides to the host layer. Internal to
// src/host/: the system's modules use the Win32-shaped calls instead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/wave_out.h"
#include "host/window.h"

namespace host::internal {

class WindowBackendImpl {
 public:
  virtual ~WindowBackendImpl() = default;
  virtual bool Create(const WindowLook& look, std::string_view cp1252Title) = 0;
  virtual void Destroy() = 0;
  virtual void SetGridView(const GridView& view) { (void)view; }
  virtual void Invalidate(int row, int from, int to) { (void)row, (void)from, (void)to; }
  virtual void InvalidateAll() {}
  virtual void Scroll(bool movePicture) { (void)movePicture; }
  virtual void Update() {}
  virtual void ShowCaret(int column, int row) { (void)column, (void)row; }
  virtual void HideCaret() {}
  virtual void SetTitle(std::string_view cp1252Title) { (void)cp1252Title; }
  virtual bool SetClipboard(std::string_view cp1252Text) = 0;
  virtual ClipboardRead GetClipboard(std::string& cp1252Out) = 0;
  virtual void ShowMessageBox(std::string_view cp1252Title, std::string_view cp1252Text) = 0;
  // Moves pending host events into the message queue without blocking.
  virtual void Poll() = 0;
  // Blocks until a host event arrives or Wake is called, then polls.
  virtual void Wait() = 0;
  // Ends a Wait; called by PostMessage from any thread.
  virtual void Wake() = 0;
  virtual void SetAwaitingKey(bool awaiting) { (void)awaiting; }
  virtual AreaSize WorkArea() { return AreaSize{}; }
  virtual CellMetrics Cells() { return CellMetrics{}; }
  virtual WindowPlacement Placement() { return WindowPlacement{}; }
  virtual void SetSizeLimits(const MinMaxInfo& info) { (void)info; }
  virtual bool BeginMagnifier() { return false; }
  virtual void Magnify(int x, int y, int width, int height) { (void)x, (void)y, (void)width, (void)height; }
  virtual void EndMagnifier() { InvalidateAll(); }
  // Whether key releases reach the program as they happen (a terminal
  // without the kitty protocol only sends what a key types).
  virtual bool ReportsKeyReleases() { return true; }
  // Whether the window can show the magnifier (a terminal has its own).
  virtual bool MagnifiesItself() { return true; }
};

std::unique_ptr<WindowBackendImpl> MakeHeadlessWindow();
// nullptr when SDL's video cannot start, or the SDL module cannot be loaded.
std::unique_ptr<WindowBackendImpl> MakeSdlWindow();
std::unique_ptr<WindowBackendImpl> MakeSdlWindowHere();  // inside the SDL module
// The terminal the program runs in (its controlling terminal); nullptr
// when there is none. The second draws on and reads `fd`, left open.
std::unique_ptr<WindowBackendImpl> MakeTerminalWindow();
std::unique_ptr<WindowBackendImpl> MakeTerminalWindowOn(int fd);
void SetWindowBackend(std::unique_ptr<WindowBackendImpl> backend);
WindowBackendImpl& Window();

// The desktop's clipboard, for a backend that has no window of its own.
class DesktopClipboard {
 public:
  virtual ~DesktopClipboard() = default;
  virtual bool Set(std::string_view cp1252Text) = 0;
  virtual ClipboardRead Get(std::string& cp1252Out) = 0;
  // Answers the desktop's requests for what was copied; call now and then.
  virtual void Pump() = 0;
};
// nullptr when there is no display or SDL's video cannot start.
std::unique_ptr<DesktopClipboard> MakeDesktopClipboard();
std::unique_ptr<DesktopClipboard> MakeDesktopClipboardHere();  // inside the SDL module

class AudioBackendImpl {
 public:
  virtual ~AudioBackendImpl() = default;
  // Opens the host's stream once; false when there is no sound device.
  virtual bool Start() = 0;
  virtual void Stop() = 0;
  // A block to be heard in the device's format. The backend calls
  // BlockDone(device, header) once it has been played (any thread).
  virtual void Submit(WaveOutHandle device, const WaveFormat& format, WaveHeader* header) = 0;
  // Forget everything submitted for the device; the caller then reports
  // every block still queued as done.
  virtual void Reset(WaveOutHandle device) = 0;
  virtual void Loop(const WaveFormat& format, const std::uint8_t* pcm, std::uint32_t length) = 0;
  virtual void StopLoop() = 0;
  virtual void Beep() = 0;
  // What the stream obtained from the host, in one line (the driver, its
  // format and buffer); empty when there is nothing to tell.
  virtual std::string Describe() const { return {}; }
};

std::unique_ptr<AudioBackendImpl> MakeInstantAudio();
std::unique_ptr<AudioBackendImpl> MakeFileAudio(const std::string& hostPath);
std::unique_ptr<AudioBackendImpl> MakeSdlAudio();  // nullptr when SDL's audio cannot start
std::unique_ptr<AudioBackendImpl> MakeSdlAudioHere();  // inside the SDL module
void SetAudioBackend(std::unique_ptr<AudioBackendImpl> backend);
AudioBackendImpl* Audio();  // nullptr: no sound (blocks finish at once)

// The message queue's side for backends.
void EnqueueMessage(const Message& msg);
// The display has gone (the window backend's connection broke): the
// program's handler runs, the logs are written, and the program ends at
// once, without touching the window again.
[[noreturn]] void DisplayLost();
bool QueueEmpty();
void ClearQueue();
WindowProc WindowProcOf(Hwnd hwnd);
// The grid last lent to the window (empty before the console exists).
const GridView& CurrentGridView();

// Reported by an audio backend when a submitted block has been heard.
void BlockDone(WaveOutHandle device, WaveHeader* header);

// Headless script delivery, used by the headless window backend.
bool LoadKeyScript(const std::string& hostPath, std::string* error);
// Whether a key script was loaded (headless or with the window).
bool ScriptGiven();
// Queues the messages of the next scripted key; false when none is left.
bool DeliverNextScriptKey();

// Screen log: written at exit from the grid view last lent to the window.
void SetScreenLogPath(const std::string& hostPath);
void SnapshotScreen();
void WriteScreenLog();

// Sound samples of a block, converted to 16-bit signed mono (the file
// backend and the SDL backend both need this).
void ToMono16(const WaveFormat& format, const std::uint8_t* data, std::uint32_t length,
              std::basic_string<std::int16_t>& out);

}  // namespace host::internal
