// Runs espeak-ng without a shell: the text goes through a temporary file,
// the output comes back through a pipe.
#include "espeak.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pronounce {
namespace {

// On success every string in lines is non-empty, which Split relies on when it reads l[0]. On
// failure lines is left as it was and error holds the message.
bool Run(const Reference& ref, const std::string& text, std::vector<std::string>& lines,
         std::string& error) {
  char path[] = "/tmp/zeltra-pronounce-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    error = "cannot make a temporary file";
    return false;
  }
  {
    // The inner block closes the stream, so the text is on file before the child opens it by name.
    std::ofstream f(path, std::ios::binary);
    f << text;
  }
  close(fd);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    unlink(path);
    error = "cannot make a pipe";
    return false;
  }
  const char* voice = ref.mbrola ? "mb-br4" : "pt-br";
  const char* mode = ref.mbrola ? "--pho" : "--ipa";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execlp(ref.program.c_str(), ref.program.c_str(), "-v", voice, "-q", mode, "-f", path,
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent must drop its own write end first: read reports the end of the output only once no
  // process holds that end open. After a failed fork this also makes the loop below stop at once.
  close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  ssize_t got;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, got);
  close(pipeFds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  unlink(path);
  // Status 127 is what the child returns when execlp fails, so a missing program ends here too.
  if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = ref.program + " -v " + voice + " " + mode + " did not run";
    return false;
  }
  lines.clear();
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    if (ref.mbrola) {
      const std::size_t end = line.find_first_of(" \t");
      // A line without blank or tab gives npos, and substr then keeps it whole.
      line = line.substr(0, end);
      if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    } else {
      while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
      std::size_t start = line.find_first_not_of(' ');
      if (start == std::string::npos) continue;
      line = line.substr(start);
    }
    lines.push_back(line);
  }
  return true;
}

// "_" lines between the words of an --pho run; each IPA line is a word.
std::vector<std::vector<std::string>> Split(const Reference& ref,
                                            const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> parts;
  if (!ref.mbrola) {
    for (const std::string& l : lines) parts.push_back({l});
    return parts;
  }
  bool open = false;
  for (const std::string& l : lines) {
    if (l[0] == '_') {
      open = false;
      continue;
    }
    // A part is opened by the first phoneme after a pause, not by the pause itself, so leading,
    // trailing or repeated "_" lines make no empty parts.
    if (!open) parts.emplace_back(), open = true;
    parts.back().push_back(l);
  }
  return parts;
}

}  // namespace

bool RunWords(const Reference& ref, const std::vector<std::string>& words,
              std::vector<std::vector<std::string>>& out, std::string& error) {
  std::string text;
  for (const std::string& w : words) text += w + ".\n";
  std::vector<std::string> lines;
  if (!Run(ref, text, lines, error)) return false;
  out = Split(ref, lines);
  // Three words that come back as two or four parts cannot be matched up; RunTexts then clears out
  // and starts the program once per word.
  if (out.size() == words.size()) return true;
  return RunTexts(ref, words, out, error);
}

bool RunTexts(const Reference& ref, const std::vector<std::string>& texts,
              std::vector<std::vector<std::string>>& out, std::string& error) {
  out.clear();
  for (const std::string& t : texts) {
    std::vector<std::string> lines;
    if (!Run(ref, t + "\n", lines, error)) return false;
    out.push_back(lines);
  }
  return true;
}

}  // namespace pronounce
