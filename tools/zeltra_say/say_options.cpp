// Reading the command line of zeltra-say.
#include "say_options.h"

#include <cstdlib>
#include <string_view>

namespace say {

// One pass from left to right fills the options, and the first bad argument ends it with the
// earlier ones already stored. Options that take a value consume the following argument by moving
// the loop's own index. A repeated option overwrites its earlier value, while texts accumulate in
// order.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like, which lets "-f -" work; "-w --trace"
      // names a file "--trace".
      into = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--voice") {
      if (!value(v)) return false;
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      // "3x" stops at the x and is refused; an empty value needs its own test because its end is
      // already the terminator. Overflow yields an extreme long, which the range refuses.
      if (v.empty() || *end != '\0' || n < 1 || n > 5) {
        error = "--voice takes a number from 1 to 5";
        return false;
      }
      out.voice = static_cast<int>(n);
    } else if (a == "--engine") {
      if (!value(out.engine)) return false;
      if (out.engine != "builtin" && out.engine != "mbrola" && out.engine != "sapi4" &&
          out.engine != "sapi5" && out.engine != "sapi54") {
        error = "unknown engine " + out.engine;
        return false;
      }
    } else if (a == "-w") {
      if (!value(out.waveFile)) return false;
    } else if (a == "--sound-log") {
      if (!value(out.soundLog)) return false;
    } else if (a == "-f") {
      if (!value(out.textFile)) return false;
    } else if (a == "--trace") {
      out.trace = true;
    } else if (a == "--lines") {
      out.lines = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--") {
      // Uses up the remaining arguments, so the outer loop ends as well.
      for (++i; i < argc; ++i) out.texts.emplace_back(argv[i]);
    } else if (a.size() > 1 && a[0] == '-') {  // "-" alone is a text
      error = "unknown option " + std::string(a);
      return false;
    } else {
      out.texts.emplace_back(a);
    }
  }
  if (!out.textFile.empty() && !out.texts.empty()) {
    error = "give either -f FILE or a text, not both";
    return false;
  }
  return true;
}

}  // namespace say
