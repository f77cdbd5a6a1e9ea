// The classes of the espeak-ng module (its entry point picks among them).
#pragma once

#include "host/com.h"

namespace host::espeak {

com::HResult CreateEnumerator(const com::Guid& iid, void** out);  // SAPI 4
com::HResult CreateVoice(const com::Guid& iid, void** out);       // SAPI 5

}  // namespace host::espeak
