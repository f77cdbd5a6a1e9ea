// Braille chords to characters, with the capital and number signs of mode 2.
#include "console/braille_keyboard.h"

#include <string_view>

#include "console/console.h"
#include "host/cp1252.h"
#include "host/cp1252_letters.h"
#include "host/messages.h"
#include "host/module_state.h"
#include "host/window.h"

namespace console {
namespace {

using namespace host::literals;

// Chord value to character, eight chords a row ("í" is dots 3 and 4 ...).
constexpr std::string_view kRows[8] = {
    " a,b'k;l"_w, "^cifímsp"_w, "~e:h*o!r"_w, "¬djgãntq"_w,
    "ýâ?ê-u\"v"_w, "{îõàóxèç"_w, "$ûÿü}z=á"_w, "_ôwï#yúé"_w};

constexpr int kNothing = 254;  // a chord that types nothing

struct ChordState {
  int mode = 0;
  int chord = 0;
  int held = 0;
  bool capital = false;
  bool capsLock = false;
  bool number = false;
};
ChordState gState;

void ResetChords() { gState = ChordState{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetChords);

void ClearFlags() {
  gState.capital = false;
  gState.capsLock = false;
  gState.number = false;
}

void Beep(std::uint16_t hz) {
  StartTone(hz);
  PauseMs(200);
  StopTone();
}

// Capital and number signs, on the character a chord made.
int ApplySigns(int c) {
  if (gState.number) {
    if (c == '\'') c = '.';
    else if (c >= 'a' && c <= 'i') c = '1' + (c - 'a');
    else if (c == 'j') c = '0';
    else if (c == '~') gState.number = false;
  }
  if (gState.capital || gState.capsLock) c = host::AsciiUpper(c);
  if (c == '#') {
    gState.number = true;
    return kNothing;
  }
  if (c == '{') {
    if (gState.capital) gState.capsLock = true;
    gState.capital = true;
    return kNothing;
  }
  gState.capital = false;
  return c;
}

}  // namespace

std::uint8_t BrailleTableCharacter(int chord) {
  chord &= 63;
  return static_cast<std::uint8_t>(kRows[chord / 8][static_cast<std::size_t>(chord % 8)]);
}

int BrailleMode() { return gState.mode; }

void ResetBrailleChord() {
  gState.chord = 0;
  gState.held = 0;
  ClearFlags();
}

void SetBrailleMode(int mode) {
  if (mode > 2 || mode < 0) mode = 1;
  // Chords are made on release: where releases never arrive (a terminal
  // without the kitty protocol) the mode stays off, and the user hears why.
  if (mode != 0 && !host::KeyReleasesReported()) {
    RaiseNotice(Notice::kBrailleUnavailable);
    return;
  }
  const int previous = gState.mode;
  gState.mode = mode;
  if (mode == 0) {
    ResetBrailleChord();
    if (previous != 0) Beep(100);
    return;
  }
  Beep(800);
  Beep(mode == 1 ? 1600 : 400);
}

int ChordBit(int virtualKey) {
  switch (virtualKey) {
    case 'F': return 1;
    case 'D': return 2;
    case 'S': return 4;
    case 'J': return 8;
    case 'K': return 16;
    case 'L': return 32;
    case host::VK_SPACE: return 64;
    default: return 0;
  }
}

void BrailleKeyDown(int virtualKey) {
  const int bit = ChordBit(virtualKey);
  gState.chord |= bit;
  gState.held |= bit;
}

BrailleKeyUp BrailleKeyRelease(int virtualKey, bool ctrlHeld) {
  BrailleKeyUp out;
  const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
  if (ctrlHeld || (virtualKey != host::VK_SPACE && !letter)) {
    ClearFlags();
    return out;  // passed on
  }
  out.consumed = true;
  gState.held &= ~ChordBit(virtualKey);
  if (gState.held != 0) return out;
  int c;
  if (gState.chord & 64) {
    ClearFlags();
    // Space with dots makes the control character of that letter.
    c = gState.chord == 64 ? ' ' : (BrailleTableCharacter(gState.chord & 63) & 31);
  } else {
    c = BrailleTableCharacter(gState.chord);
    if (gState.mode == 2) c = ApplySigns(c);
  }
  gState.chord = 0;
  if (c != kNothing) out.character = c;
  return out;
}

}  // namespace console
