// One run of Debian's mbrola program over pipes: phoneme lines in on its
// standard input, 16-bit samples out of its standard output, its messages
// out of its standard error. A text is one run: it ends when the input is
// closed and the program has exited, so no sample of one text can come out
// with the next.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace mbrola_library {

struct RunOptions {
  std::string database;  // host path of the voice
  bool carryOn = false;  // -e: go on over missing diphones
  float volume = 1.0f;   // -v
  bool operator==(const RunOptions&) const = default;
};

class MbrolaProcess {
 public:
  MbrolaProcess() = default;
  MbrolaProcess(const MbrolaProcess&) = delete;
  MbrolaProcess& operator=(const MbrolaProcess&) = delete;
  ~MbrolaProcess() { Kill(); }

  // Starts "mbrola [-e] [-v V] DATABASE - -.raw" found on the PATH.
  bool Start(const RunOptions& options);
  bool Running() const { return pid_ > 0; }
  // Sends bytes, taking in what the program writes meanwhile so that
  // neither side blocks the other. False when the program is gone.
  bool Send(const std::string& bytes);
  // Closes the program's input: it writes what is pending and exits.
  void CloseInput();
  // Takes in what the program has written; with `wait`, blocks until there
  // is something or the program has ended its output.
  void Collect(bool wait);
  // Whole samples taken in and not yet handed out.
  std::size_t SamplesReady() const { return (out_.size() - outStart_) / 2; }
  std::size_t TakeSamples(short* into, std::size_t wanted);
  // True once the output has ended and the program has been waited for.
  bool Finished() const { return finished_; }
  // After Finished: whether the program ended well.
  bool EndedWell() const { return endedWell_; }
  const std::string& Messages() const { return err_; }
  // Stops the program by its process id and forgets everything it wrote.
  void Kill();

 private:
  void Reap();
  bool ReadFrom(int& fd, std::string* into);

  pid_t pid_ = -1;
  int in_ = -1, out_fd_ = -1, err_fd_ = -1;
  std::string out_;
  std::size_t outStart_ = 0;
  std::string err_;
  bool finished_ = false;
  bool endedWell_ = false;
};

}  // namespace mbrola_library
