// Key to ear: sends keys to the focused X window with XTest at known times
// and finds, in what the sound server plays (a null sink's monitor, recorded
// with small pieces), when each key's sound started or when the sound it
// silenced stopped.
//   key_to_ear --mode echo --key a [--count 20] [--interval 400]
//   key_to_ear --mode silence --start ctrl+F1 --key a [--settle 800]
// Options: --source NAME (default ear.monitor), --label TEXT,
// --threshold N (sample magnitude, default 100).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ear_capture.h"

namespace {

struct Options {
  std::string mode = "echo", source = "ear.monitor", label = "program", key = "a", start;
  int count = 20, intervalMs = 400, settleMs = 800, windowMs = 600, threshold = 100;
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    if (a == "--mode") o.mode = v;
    else if (a == "--source") o.source = v;
    else if (a == "--label") o.label = v;
    else if (a == "--key") o.key = v;
    else if (a == "--start") o.start = v;
    else if (a == "--count") o.count = std::stoi(v);
    else if (a == "--interval") o.intervalMs = std::stoi(v);
    else if (a == "--settle") o.settleMs = std::stoi(v);
    else if (a == "--threshold") o.threshold = std::stoi(v);
    else return false;
  }
  return (o.mode == "echo" || (o.mode == "silence" && !o.start.empty())) && o.count > 0;
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// "ctrl+shift+F1": modifier keys, then the key, by X key names.
struct Chord {
  std::vector<KeyCode> modifiers;
  KeyCode key = 0;
};

bool MakeChord(Display* d, const std::string& keys, Chord& c) {
  std::size_t from = 0;
  while (true) {
    const std::size_t plus = keys.find('+', from);
    const std::string part = keys.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
    if (plus == std::string::npos) {
      const KeySym sym = XStringToKeysym(part.c_str());
      c.key = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
      return c.key != 0;
    }
    const char* name = part == "ctrl" ? "Control_L" : part == "shift" ? "Shift_L" : part == "alt" ? "Alt_L" : nullptr;
    if (!name) return false;
    c.modifiers.push_back(XKeysymToKeycode(d, XStringToKeysym(name)));
    from = plus + 1;
  }
}

// Presses and releases a chord; answers when the key went down.
std::int64_t Send(Display* d, const Chord& c) {
  for (KeyCode m : c.modifiers) XTestFakeKeyEvent(d, m, True, 0);
  XSync(d, False);
  const std::int64_t t = ear::NowNs();
  XTestFakeKeyEvent(d, c.key, True, 0);
  XFlush(d);
  XTestFakeKeyEvent(d, c.key, False, 0);
  for (auto m = c.modifiers.rbegin(); m != c.modifiers.rend(); ++m) XTestFakeKeyEvent(d, *m, False, 0);
  XSync(d, False);
  return t;
}

void Report(const Options& o, std::vector<double> ms, int missed) {
  std::printf("%s %s:", o.label.c_str(), o.mode == "echo" ? "key to sound" : "key to silence");
  if (ms.empty()) {
    std::printf(" no key measured (%d missed)\n", missed);
    return;
  }
  std::sort(ms.begin(), ms.end());
  std::printf(" %zu keys, min %.1f ms, median %.1f ms, max %.1f ms", ms.size(), ms.front(),
              ms[ms.size() / 2], ms.back());
  if (missed) std::printf(" (%d keys without a result)", missed);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: key_to_ear --mode echo|silence --key KEY [--start KEY] [options]\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!d || !XTestQueryExtension(d, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "key_to_ear: no X display with XTest\n");
    return 2;
  }
  Chord key, start;
  if (!MakeChord(d, o.key, key) || (!o.start.empty() && !MakeChord(d, o.start, start))) {
    std::fprintf(stderr, "key_to_ear: unknown key\n");
    return 2;
  }
  ear::Capture capture;
  std::string why;
  if (!capture.Start(o.source, 32, why)) {
    std::fprintf(stderr, "key_to_ear: cannot record %s: %s\n", o.source.c_str(), why.c_str());
    return 2;
  }
  SleepMs(300);

  std::vector<double> ms;
  int missed = 0;
  if (o.mode == "echo") {
    std::vector<std::int64_t> sent;
    for (int i = 0; i < o.count; ++i) {
      sent.push_back(Send(d, key));
      SleepMs(o.intervalMs);
    }
    SleepMs(200);
    for (std::int64_t t : sent) {
      const std::int64_t heard = capture.FirstLoud(t, t + o.intervalMs * 1'000'000LL, o.threshold);
      if (heard < 0) ++missed;
      else ms.push_back(static_cast<double>(heard - t) / 1e6);
    }
  } else {
    for (int i = 0; i < o.count; ++i) {
      Send(d, start);
      SleepMs(o.settleMs);
      const std::int64_t before = ear::NowNs();
      // What is measured must be sounding when the key comes.
      SleepMs(50);
      const bool sounding = capture.LastLoud(before - 150'000'000LL, ear::NowNs(), o.threshold) >= 0;
      const std::int64_t t = Send(d, key);
      SleepMs(o.windowMs);
      const std::int64_t last = capture.LastLoud(t, t + o.windowMs * 1'000'000LL, o.threshold);
      const bool stillSounding = last > t + (o.windowMs - 150) * 1'000'000LL;
      if (!sounding || stillSounding) ++missed;
      else ms.push_back(last < 0 ? 0.0 : static_cast<double>(last - t) / 1e6);
    }
  }
  capture.Stop();
  XCloseDisplay(d);
  Report(o, ms, missed);
  return ms.empty() ? 1 : 0;
}
