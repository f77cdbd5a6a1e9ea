// A speech-dispatcher of the test's own: its socket, configuration, logs
// and home in a folder of its own, no sound card needed, and one output
// module that writes what it is asked to say ("VOICE|RATE|TEXT" a line) to
// said.txt, taking a moment over each text (0.3 s unless told otherwise) so
// that a test sees it busy.
// Started by the fixture and stopped by its process id.
#pragma once

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class PrivateSpeechDispatcher {
 public:
  static constexpr const char* kProgram = "/usr/bin/speech-dispatcher";
  static bool Installed() { return ::access(kProgram, X_OK) == 0; }

  // The output module takes `delaySeconds` over each text.
  explicit PrivateSpeechDispatcher(const std::string& folder, double delaySeconds = 0.3) : folder_(folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder_ + "/conf/modules");
    fs::create_directories(folder_ + "/log");
    fs::create_directories(folder_ + "/home");
    Write("conf/speechd.conf",
          "LogLevel 3\n"
          "LogDir \"" + folder_ + "/log\"\n"
          "AudioOutputMethod \"libao\"\n"
          "AddModule \"quiledtest\" \"sd_generic\" \"quiledtest.conf\"\n"
          "DefaultModule quiledtest\n"
          "DefaultLanguage \"en\"\n");
    Write("conf/modules/quiledtest.conf",
          "GenericExecuteSynth \"sleep " + std::to_string(delaySeconds) + "; printf '%s|%s|%s\\\\n' \\'$VOICE\\' \\'$RATE\\' \\'$DATA\\' >> " +
              folder_ + "/said.txt\"\n"
              "AddVoice \"en\" \"MALE1\" \"test-en\"\n"
              "AddVoice \"pt-br\" \"MALE1\" \"test-br\"\n"
              "AddVoice \"pt-br\" \"FEMALE1\" \"test-br2\"\n"
              "DefaultVoice \"test-en\"\n"
              "GenericRateForceInteger 1\n"
              "GenericLanguage \"en\" \"en\" \"utf-8\"\n"
              "GenericLanguage \"pt-br\" \"pt-br\" \"utf-8\"\n");
    // libao's null driver, should anything want sound.
    Write("home/.libao", "default_driver=null\n");
    Start();
  }

  ~PrivateSpeechDispatcher() { Stop(); }

  bool Running() const { return pid_ > 0 && ready_; }
  std::string Address() const { return "unix_socket:" + Socket(); }
  std::string Said() const {
    std::ifstream in(folder_ + "/said.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);  // the server and its output module: a process group of their own
    for (int i = 0; i < 200; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = 0;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  std::string Socket() const { return folder_ + "/speechd.sock"; }

  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(folder_ + "/" + relative) << text;
  }

  void Start() {
    const std::string modules = "/usr/lib/speech-dispatcher-modules";
    std::vector<std::string> args = {kProgram, "-s", "-t", "0", "-C", folder_ + "/conf", "-S", Socket(),
                                     "-P", folder_ + "/speechd.pid", "-L", folder_ + "/log", "-m", modules};
    const std::string home = "HOME=" + folder_ + "/home";
    const std::string runtime = "XDG_RUNTIME_DIR=" + folder_ + "/home";
    const std::string config = "XDG_CONFIG_HOME=" + folder_ + "/home/.config";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      std::vector<char*> envp = {const_cast<char*>(home.c_str()), const_cast<char*>(runtime.c_str()),
                                 const_cast<char*>(config.c_str()), const_cast<char*>("PATH=/usr/bin:/bin"),
                                 nullptr};
      const std::string out = folder_ + "/log/server.out";
      if (FILE* f = std::fopen(out.c_str(), "w")) {
        ::dup2(fileno(f), 1);
        ::dup2(fileno(f), 2);
      }
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    if (pid_ > 0) ::setpgid(pid_, pid_);
    // Ready once its socket takes a connection.
    for (int i = 0; i < 400 && pid_ > 0 && !ready_; ++i) {
      ready_ = Connects();
      if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
  }

  bool Connects() const {
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, Socket().c_str(), sizeof addr.sun_path - 1);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(s);
    return ok;
  }

  std::string folder_;
  pid_t pid_ = 0;
  bool ready_ = false;
};

}  // namespace testing_support
