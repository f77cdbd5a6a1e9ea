// Loading the MBROLA library and resolving its entry points, in the order
// of the library's table: init_MBR first, appendf0_Phone last.
#include "mbrola_engine/control/mbrola_binding.h"

#include <string>

#include "host/library.h"

namespace mbrola {
namespace {

// Set before any entry point is resolved, since Resolve looks names up through it.
host::LibraryHandle gHandle = nullptr;
MbrolaLibrary gLibrary;
std::string gFailure;

// Stores the entry point in the given field, whose own type supplies the cast, and records the
// name if it is absent.
template <typename Fn>
bool Resolve(Fn& into, const char* name) {
  into = reinterpret_cast<Fn>(host::LibraryEntry(gHandle, name));
  if (!into) gFailure = std::string("the library lacks ") + name;
  return into != nullptr;
}

// The chain stops at the first missing entry point, so the failure text names that one.
bool ResolveAll(MbrolaLibrary& l) {
  return Resolve(l.init_MBR, "init_MBR") && Resolve(l.write_MBR, "write_MBR") &&
         Resolve(l.flush_MBR, "flush_MBR") && Resolve(l.read_MBR, "read_MBR") &&
         Resolve(l.close_MBR, "close_MBR") && Resolve(l.reset_MBR, "reset_MBR") &&
         Resolve(l.lastError_MBR, "lastError_MBR") &&
         Resolve(l.setNoError_MBR, "setNoError_MBR") &&
         Resolve(l.init_rename_MBR, "init_rename_MBR") &&
         Resolve(l.readtype_MBR, "readtype_MBR") &&
         Resolve(l.lastErrorStr_MBR, "lastErrorStr_MBR") &&
         Resolve(l.getNoError_MBR, "getNoError_MBR") && Resolve(l.setFreq_MBR, "setFreq_MBR") &&
         Resolve(l.getFreq_MBR, "getFreq_MBR") &&
         Resolve(l.setVolumeRatio_MBR, "setVolumeRatio_MBR") &&
         Resolve(l.getVolumeRatio_MBR, "getVolumeRatio_MBR") &&
         Resolve(l.getVersion_MBR, "getVersion_MBR") &&
         Resolve(l.getDatabaseInfo_MBR, "getDatabaseInfo_MBR") &&
         Resolve(l.setParser_MBR, "setParser_MBR") && Resolve(l.init_Phone, "init_Phone") &&
         Resolve(l.reset_Phone, "reset_Phone") && Resolve(l.close_Phone, "close_Phone") &&
         Resolve(l.appendf0_Phone, "appendf0_Phone");
}

}  // namespace

bool LoadMbrolaLibrary(std::string_view name) {
  // A repeated load replaces the library already held.
  UnloadMbrolaLibrary();
  gHandle = host::LoadLibrary(name);
  if (!gHandle) {
    gFailure = host::LibraryError();
    return false;
  }
  // Filled locally first, so the shared table never holds a partly resolved set.
  MbrolaLibrary l;
  if (!ResolveAll(l)) {
    // Unloading leaves the failure text alone, so the missing name is still there for the caller.
    UnloadMbrolaLibrary();
    return false;
  }
  gLibrary = l;
  gFailure.clear();
  return true;
}

void UnloadMbrolaLibrary() {
  host::FreeLibrary(gHandle);
  gHandle = nullptr;
  // The old pointers would lead into unloaded code. Null ones let callers test whether an entry
  // point can be used.
  gLibrary = {};
}

bool MbrolaLoaded() { return gHandle != nullptr; }
// Refers to the one shared table, so a reference taken earlier also sees it emptied by an unload
// or filled by a new load.
const MbrolaLibrary& Mbrola() { return gLibrary; }
const std::string& LibraryFailure() { return gFailure; }

std::string MbrolaErrorText() {
  if (!gLibrary.lastErrorStr_MBR) return {};
  // Zeroed first, so the result is an empty string if the library writes nothing.
  char buffer[256] = {};
  gLibrary.lastErrorStr_MBR(buffer, sizeof buffer);
  return buffer;
}

}  // namespace mbrola
