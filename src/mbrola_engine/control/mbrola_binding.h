// The MBROLA library, loaded at run time by name ("mbrola.dll") with every
// one of its entry points required.
#pragma once

#include <string>
#include <string_view>

#include "host/mbrola_api.h"

namespace mbrola {

struct MbrolaLibrary {
  InitMbr init_MBR = nullptr;
  WriteMbr write_MBR = nullptr;
  FlushMbr flush_MBR = nullptr;
  ReadMbr read_MBR = nullptr;
  CloseMbr close_MBR = nullptr;
  ResetMbr reset_MBR = nullptr;
  LastErrorMbr lastError_MBR = nullptr;
  SetNoErrorMbr setNoError_MBR = nullptr;
  // Required, never called.
  InitRenameMbr init_rename_MBR = nullptr;
  ReadTypeMbr readtype_MBR = nullptr;
  LastErrorStrMbr lastErrorStr_MBR = nullptr;
  GetNoErrorMbr getNoError_MBR = nullptr;
  SetFreqMbr setFreq_MBR = nullptr;
  GetFreqMbr getFreq_MBR = nullptr;
  SetVolumeRatioMbr setVolumeRatio_MBR = nullptr;
  GetVolumeRatioMbr getVolumeRatio_MBR = nullptr;
  GetVersionMbr getVersion_MBR = nullptr;
  GetDatabaseInfoMbr getDatabaseInfo_MBR = nullptr;
  SetParserMbr setParser_MBR = nullptr;
  InitPhone init_Phone = nullptr;
  ResetPhone reset_Phone = nullptr;
  ClosePhone close_Phone = nullptr;
  Appendf0Phone appendf0_Phone = nullptr;
};

inline constexpr const char* kMbrolaLibraryName = "mbrola.dll";

// False when the library cannot be loaded or lacks an entry point; then no
// handle remains. LibraryFailure() says why. Tests name other libraries.
bool LoadMbrolaLibrary(std::string_view name = kMbrolaLibraryName);
void UnloadMbrolaLibrary();
bool MbrolaLoaded();
// The loaded entry points; all null when none is loaded.
const MbrolaLibrary& Mbrola();
const std::string& LibraryFailure();
// The library's own text for its last error (lastErrorStr_MBR).
std::string MbrolaErrorText();

}  // namespace mbrola
