// The recordings step: every entry of every word list, spoken by espeak-ng's
// Brazilian Portuguese voice and written as a finished recording.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "espeak_voice.h"
#include "level.h"
#include "render.h"
#include "steps.h"
#include "wav_writer.h"
#include "word_list.h"
#include "workers.h"

namespace voicebuild {
namespace {

// Reads and checks the word lists, turns their entries into one flat array of jobs, and has worker
// processes speak, finish and write them. What the workers share, the jobs and the started voice,
// is ready before RunInChildren is called. A list that fails to load or a folder that cannot be
// made therefore ends the step before any recording is written.
struct Job {
  std::string path;  // the file to write
  // Points into the lists held by RunRecordingsStep, which must stay alive and unchanged while the
  // jobs are in use.
  const WordEntry* entry;
};

bool LoadLists(const std::string& folder, std::vector<WordList>& lists) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(folder, error))
    if (item.is_regular_file() && item.path().extension() == ".words") files.push_back(item.path());
  if (error) {
    std::fprintf(stderr, "voicebuild: %s: %s\n", folder.c_str(), error.message().c_str());
    return false;
  }
  // Directory order is unspecified; sorting makes the job order, and the list a duplicate is
  // reported against, the same on every run.
  std::sort(files.begin(), files.end());
  // The same name twice in one folder would be one file made twice.
  std::map<std::string, std::set<std::string>> names;
  for (const auto& file : files) {
    WordList list;
    std::string message;
    if (!LoadWordList(file.string(), list, message)) {
      std::fprintf(stderr, "voicebuild: %s\n", message.c_str());
      return false;
    }
    for (const WordEntry& e : list.entries) {
      // Names are kept per target folder, so one name may occur in two folders; insert gives false
      // for its second use within one.
      if (!names[list.folder].insert(e.name).second) {
        std::fprintf(stderr, "voicebuild: %s: line %d: \"%s\" is also in another list\n",
                     file.string().c_str(), e.line, e.name.c_str());
        return false;
      }
    }
    lists.push_back(std::move(list));
  }
  return true;
}

}  // namespace

int RunRecordingsStep(const Options& options) {
  if (options.lists.empty() || options.out.empty()) {
    std::fprintf(stderr, "voicebuild recordings: --lists and --out are needed\n");
    return 2;
  }
  std::vector<WordList> lists;
  if (!LoadLists(options.lists, lists)) return 1;

  std::vector<Job> jobs;
  for (const WordList& list : lists) {
    const std::filesystem::path folder = std::filesystem::path(options.out) / list.folder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      std::fprintf(stderr, "voicebuild: %s: %s\n", folder.string().c_str(), error.message().c_str());
      return 1;
    }
    for (const WordEntry& e : list.entries) jobs.push_back({(folder / (e.name + ".wav")).string(), &e});
  }

  // Loaded once here; every child starts from this state.
  EspeakVoice voice;
  // FinishSpeech halves the rate without checking it, so a voice at another rate would be written
  // at the wrong speed and pitch.
  if (!voice.ok() || voice.sampleRate() != 2 * kOutputRate) {
    std::fprintf(stderr, "voicebuild: espeak-ng's pt-br voice cannot be started at 22050 Hz\n");
    return 1;
  }
  const unsigned parallel = options.jobs != 0 ? options.jobs : DefaultParallelism();
  const std::size_t failed = RunInChildren(jobs.size(), parallel, [&](std::size_t i) {
    const Job& job = jobs[i];
    const std::vector<std::uint8_t> pcm = FinishSpeech(voice.Synthesize(job.entry->text));
    // Empty covers both a failed synthesis and one that holds only silence, as FinishSpeech
    // returns nothing for either.
    if (pcm.empty()) {
      std::fprintf(stderr, "voicebuild: %s: \"%s\" gave no sound\n", job.entry->name.c_str(),
                   job.entry->text.c_str());
      return false;
    }
    if (!WriteFileAtomically(job.path, WaveFileImage(pcm, kOutputRate))) {
      std::fprintf(stderr, "voicebuild: %s cannot be written\n", job.path.c_str());
      return false;
    }
    return true;
  });
  // One failed entry makes the whole step fail, so main runs no step after it.
  if (failed != 0) {
    std::fprintf(stderr, "voicebuild: %zu of %zu recordings failed\n", failed, jobs.size());
    return 1;
  }
  std::printf("voicebuild: %zu recordings\n", jobs.size());
  return 0;
}

}  // namespace voicebuild
