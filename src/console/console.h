// The 80 x 25 text console every part writes to and reads keys from: the
// cell planes, the cursor, the colours and the key queue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/messages.h"

namespace console {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;

// Creates the window on first use (appearance settings, planes, cursor).
void EnsureConsoleWindow();

// Writes Windows-1252 bytes at the cursor: 7 beeps, 8 backspaces, 10 and 13
// move, 32..255 are stored; other control codes are ignored.
void WriteChars(const char* bytes, std::uint16_t count);
inline void WriteChars(std::string_view text) {
  WriteChars(text.data(), static_cast<std::uint16_t>(text.size() > 65535 ? 65535 : text.size()));
}

void GotoCell(int column, int row);  // 1-based, clamped
int CursorColumn();                  // 1-based; 81 while a wrap is pending
int CursorRow();
void ClearScreen();
void ClearToLineEnd();
void SetTextColour(std::uint8_t colour);
void SetBackColour(std::uint8_t colour);
// Cells outside 1..80 x 1..25, and every cell before the console exists,
// read as a blank with CurrentAttribute.
std::uint8_t ScreenCharAt(int column, int row);
std::uint8_t ScreenAttrAt(int column, int row);

// The colour byte given to written and cleared cells. Callers that save and
// restore it bypass FixedColours.
std::uint8_t CurrentAttribute();
void SetCurrentAttribute(std::uint8_t attribute);
bool FixedColours();
void SetFixedColours(bool fixed);

bool KeyPressed();
std::uint8_t ReadKeyCode();
// Shift, Ctrl and Alt (host::kShiftDown | kCtrlDown | kAltDown) as they were
// held when the key of the byte ReadKeyCode returned last was pressed.
// Unlike the key state of the last message, this does not change when the
// key's release, or the modifiers', was dispatched before the key was read
// (quick typing, sticky keys, keys sent by a program).
std::uint8_t HeldWithLastKey();
void PumpMessages();
void PauseMs(std::uint16_t milliseconds);

// Loops a square wave of the frequency until StopTone; 0 only stops.
void StartTone(std::uint16_t frequency);
void StopTone();
// The tone's WAV image: 44-byte header and whole cycles, just under 1 s.
std::vector<std::uint8_t> BuildToneImage(std::uint16_t frequency);

void CopyToClipboard(std::string_view text);
// Capacity 0: nothing. Fills at most capacity - 1 characters, terminated.
void PasteFromClipboard(char* buffer, std::uint32_t capacity);

struct Date { std::uint16_t year, month, day, dayOfWeek; };
struct Time { std::uint16_t hour, minute, second, hundredths; };
Date ReadDate();
Time ReadTime();

// Empties the key queue, destroys the window and ends the program with the
// exit code set last (0 unless SetExitCode). Does not return.
[[noreturn]] void CloseConsoleAndExit();
void SetExitCode(int code);

// Asked when the window is to close (its close button, Alt+F4, the end of
// a key script): the handler answers true when the program takes care of
// the close itself. Without one, or when it answers false, the program
// ends at once.
using CloseRequestFn = bool (*)();
void SetCloseRequestHandler(CloseRequestFn handler);

// The quit message (posted at a signal, or when a key script has ended and
// the program still waits) and Ctrl+Break end the program with exit code
// 255: the console hides the caret and hands the code to the program's
// handler, which ends the process its own way. Without a handler, or when
// it returns, the request is dropped and the program goes on.
using QuitHandlerFn = void (*)(int exitCode);
void SetQuitHandler(QuitHandlerFn handler);

// The line reader behind standard input: stores at most capacity - 2
// characters, then 13 and 10; returns the count stored. With a capacity
// below 2 no line end fits and none is stored.
std::uint16_t ReadInputLine(char* buffer, std::uint16_t capacity);

// The program's standard text streams, bound to the console: Write and
// WriteLine go through a 128-byte buffer into WriteChars; ReadLine reads
// one line of at most 126 characters (without the line end).
void Write(std::string_view text);
void WriteLine(std::string_view text = {});
std::string ReadLine();

// Queue state other parts look at.
bool WaitingForKey();
bool HasFocus();
void SetHasFocus(bool focus);
int QueuedKeyCount();
// Puts a code into the key queue (the window procedure's side); false when
// there is no room for all bytes.
bool QueueKeyBytes(const std::uint8_t* bytes, int count);

// The window handle other parts post to, 0 before the console exists.
host::Hwnd ConsoleWindow();

// The wave player's block-done handler, called by the window procedure.
// The window side: the procedure of the console window, and the key
// translation it applies to key-down and character messages (GetKeyState
// tells which modifiers are held).
host::LResult ConsoleWindowProc(host::Hwnd hwnd, std::uint32_t message, host::WParam wparam,
                                host::LParam lparam);
void TranslateKeyDown(int virtualKey);
// With the Braille keyboard on, a chord key let go; true when it was taken.
bool TranslateKeyUp(int virtualKey);
void TranslateCharacter(std::uint8_t character);

// Something the window cannot do where the program runs, to be said to
// the user. The console keeps the latest one until it next waits for a
// key, and hands it to the handler there, outside any message dispatch.
enum class Notice { kNone, kBrailleUnavailable, kMagnifierIsTheTerminals };
using NoticeHandlerFn = void (*)(Notice notice);
void SetNoticeHandler(NoticeHandlerFn handler);
void RaiseNotice(Notice notice);

using WaveDoneHookFn = void (*)(host::Hwnd window, host::WParam device, host::LParam header);
void SetWaveDoneHook(WaveDoneHookFn hook);
WaveDoneHookFn WaveDoneHook();

}  // namespace console
