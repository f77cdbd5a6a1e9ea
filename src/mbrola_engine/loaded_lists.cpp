// The engine's loaded data, and emptying it.
#include "mbrola_engine/loaded_lists.h"

#include "host/module_state.h"

namespace mbrola {

namespace internal {

LoadedLists& Lists() {
  static LoadedLists lists;
  return lists;
}

}  // namespace internal

void ResetLoadedLists() { internal::Lists() = internal::LoadedLists(); }

namespace {
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetLoadedLists);
}  // namespace

}  // namespace mbrola
