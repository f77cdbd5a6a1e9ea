// The list of module state resets.
#include "host/module_state.h"

#include <mutex>
#include <vector>

namespace host {
namespace {

// Made on first use: modules register from their static initializers,
// whose order across files is not known.
struct Resets {
  std::mutex mutex;
  std::vector<void (*)()> list;
};

Resets& TheResets() {
  static Resets resets;
  return resets;
}

}  // namespace

bool RegisterStateReset(void (*reset)()) {
  auto& r = TheResets();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.list.push_back(reset);
  return true;
}

void ResetModuleStates() {
  auto& r = TheResets();
  std::vector<void (*)()> list;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    list = r.list;
  }
  for (auto* reset : list) reset();
}

}  // namespace host
