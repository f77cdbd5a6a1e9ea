// The talking list loop: arrows move and speak, Shift marks, F5 finds by
// first letter, Enter picks, Esc gives up, Tab goes back to typing.
#include <cstdint>

#include "console/console.h"
#include "console/key_codes.h"
#include "files/chooser.h"
#include "files/list_window.h"
#include "host/braille.h"
#include "host/cp1252_letters.h"
#include "host/messages.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace files {
namespace {

using detail::State;

// A key as the list sees it: an extended key is its scan code with
// `extended` set.
struct Key {
  std::uint8_t code = 0;
  bool extended = false;
  bool shift = false;
  bool none = true;  // the first pass of a run acts as if no key was pressed
};

// An extended key arrives as two codes, the prefix and then the scan code. Shift is taken after
// the first read, before the second can change what HeldWithLastKey reports.
Key ReadKey() {
  Key k;
  k.none = false;
  k.code = console::ReadKeyCode();
  k.shift = (console::HeldWithLastKey() & host::kShiftDown) != 0;
  if (k.code == console::kKeyExtended) {
    k.extended = true;
    k.code = console::ReadKeyCode();
  }
  return k;
}

// Decides whether the whole choice is over. Act also ends a run on keys not listed here, such as
// an unused letter; ChooseFromList then starts a new run, which speaks the entry again.
bool IsEnd(const Key& k) {
  if (k.none || k.extended) return false;
  switch (k.code) {
    case console::kKeyEnter: case console::kKeyEsc: case console::kKeyTab: case '.': case console::kKeyBackspace:
      return true;
    default:
      return false;
  }
}

int Count() { return static_cast<int>(State().list.size()); }
// The index may stand one step off either end: with 5 entries it ranges from -1 to 5, and only 0
// to 4 are entries.
bool OnList(int i) { return i >= 0 && i < Count(); }

void SetMark(int i, bool on) {
  if (OnList(i)) State().list[static_cast<std::size_t>(i)].marked = on;
}
bool Marked(int i) { return OnList(i) && State().list[static_cast<std::size_t>(i)].marked; }
void DrawNormal(int i) { detail::DrawEntry(i, OnList(i) ? detail::NormalColour(i) : 15); }

// Shift marks both the entry left and the one reached: from 2 it marks 2 and 3. The beep sounds
// only when the entry left was unmarked.
void Down(int& i, bool shift) {
  if (shift && OnList(i)) {
    if (!Marked(i)) speech::ErrorBeep();
    SetMark(i, true);
    DrawNormal(i);
  }
  if (i < Count()) ++i;
  if (shift && OnList(i)) {
    SetMark(i, true);
    DrawNormal(i);
  }
}

// Not the mirror of Down: Shift unmarks only the entry left, so the one reached keeps its mark.
void Up(int& i, bool shift) {
  if (shift && OnList(i)) {
    if (Marked(i)) speech::Click();
    SetMark(i, false);
    DrawNormal(i);
  }
  if (i > -1) --i;
}

bool StartsWith(const SearchRec& r, std::uint8_t letter) {
  if (r.Shown().empty()) return false;
  return host::AsciiUpper(static_cast<std::uint8_t>(r.Shown()[0])) == host::AsciiUpper(letter);
}

// Starts after the current entry and does not wrap. Without a match the index lands at the count
// or past it, which Run answers with the off-list beep: with 5 entries, a search from 5 gives 6,
// and Run cuts it back to 5.
void FindLetter(int& i) {
  int j = i + 1;
  if (j < 0) j = 0;
  while (j < Count() && !StartsWith(State().list[static_cast<std::size_t>(j)], State().searchLetter)) ++j;
  i = j;
}

// Acts on one key; false when the key ends the run.
bool Act(const Key& k, int& i) {
  if (k.none) return true;
  if (k.extended) {
    switch (k.code) {
      case console::kKeyDown: Down(i, k.shift); return true;
      case console::kKeyUp: Up(i, k.shift); return true;
      // Ten single steps, so Shift marks the entries passed on the way; near the end the index
      // stops one past the last entry.
      case console::kKeyPgDn: for (int n = 0; n < 10; ++n) Down(i, k.shift); return true;
      case console::kKeyPgUp: for (int n = 0; n < 10; ++n) Up(i, k.shift); return true;
      case console::kKeyHome:
      case console::kKeyCtrlPgUp:
        if (k.shift) {
          for (int j = 0; j <= i && j < Count(); ++j) SetMark(j, false);
          speech::ErrorBeep();
          detail::DrawWindow();
        }
        i = 0;
        return true;
      case console::kKeyEnd:
      case console::kKeyCtrlPgDn:
        if (k.shift) {
          for (int j = i < 0 ? 0 : i; j < Count(); ++j) SetMark(j, true);
          speech::ErrorBeep();
          detail::DrawWindow();
        }
        i = Count() - 1;
        return true;
      case console::kKeyRight:
      case console::kKeyLeft: return true;
      case console::kKeyF5: {
        // The letter is read here so that Act does not take it as a command; a "*" would otherwise
        // mark the whole list.
        const Key letter = ReadKey();
        State().searchLetter = letter.extended ? 0 : letter.code;
        FindLetter(i);
        return true;
      }
      case console::kKeyCtrlF5: FindLetter(i); return true;
      default: return false;
    }
  }
  switch (k.code) {
    case ' ': SetMark(i, !Marked(i)); return true;
    case '+': SetMark(i, true); return true;
    case '-': SetMark(i, false); return true;
    case '*':
      for (int j = 0; j < Count(); ++j) SetMark(j, true);
      detail::DrawWindow();
      return true;
    case '/':
      for (int j = 0; j < Count(); ++j) SetMark(j, false);
      detail::DrawWindow();
      return true;
    default: return false;  // Enter, Esc, Tab and any other key end the run
  }
}

// Needs an index on the list, which Run checks before the call. A beep ahead of the name tells
// that the entry is marked.
void Speak(const Key& k, int i) {
  const SearchRec& r = State().list[static_cast<std::size_t>(i)];
  if (!k.none && k.extended && k.code == console::kKeyRight) {
    speech::SpellText(r.Shown());
  } else if (!k.none && k.extended && k.code == console::kKeyLeft) {
    speech::SpellText(r.shortName);
  } else {
    if (r.marked) speech::ErrorBeep();
    if (r.isFolder && r.longName == "..") {
      speech::SayPrompt(kFolderAbovePrompt, "pasta de cima");
      return;
    }
    speech::SpeakText(r.Shown());
    if (r.isFolder) speech::SayPrompt(kFolderPrompt, "pasta");
  }
}

// One run of the list loop; returns the key that ended it.
Key Run(int& index) {
  const detail::ListWindow& w = State().window;
  // In this order an empty list gives 0, and the -1 a previous run left starts again at the top.
  if (index > Count() - 1) index = Count() - 1;
  if (index < 0) index = 0;
  detail::ScrollTo(index, true);
  console::GotoCell(w.left, detail::RowOf(index));
  Key key;  // first pass: no key
  for (;;) {
    if (OnList(index)) DrawNormal(index);
    const bool ends = !Act(key, index);
    if (index < -1) index = -1;
    if (index > Count()) index = Count();
    if (!OnList(index)) {
      speech::ErrorBeep();
      detail::ScrollTo(index, false);
      console::GotoCell(w.right, w.bottom);
    } else {
      detail::ScrollTo(index, false);
      if (!ends) {
        detail::DrawEntry(index, 14);
        console::GotoCell(w.left, detail::RowOf(index));
        host::ShowLineOnBraille(State().list[static_cast<std::size_t>(index)].longName, -1);
        Speak(key, index);
      }
    }
    if (ends) break;
    speech::WaitWhileBusy();
    key = ReadKey();
  }
  // Ending off the list counts as giving up: Enter one past the last entry gives -1, as Esc does.
  // The `extended` test keeps a scan code equal to Esc's code from matching.
  if (!OnList(index) || (!key.extended && key.code == console::kKeyEsc)) {
    index = -1;
  } else {
    detail::DrawEntry(index, 14);
    console::SetTextColour(15);
  }
  return key;
}

}  // namespace

int ChooseFromList(int start) {
  int index = start;
  Key key;
  do key = Run(index);
  while (!IsEnd(key));
  // Stored before the key is translated, because BrowseFiles needs the entry's place when "." or
  // Backspace returns a code instead of an index.
  State().current = index;
  if (key.code == console::kKeyTab) return -2;
  if (key.code == console::kKeyEsc) return -1;
  if (key.code == '.') return kShowHidden;
  if (key.code == console::kKeyBackspace) return kFolderUp;
  return index;
}

}  // namespace files
