// Module state that can be put back as a fresh process has it. Each module
// keeps its state in one struct of its own and registers the function that
// resets it; a test program resets them all before each test, so that it
// passes run whole as well as one test to a process.
#pragma once

namespace host {

// Adds a reset to those ResetModuleStates calls. A reset touches its own
// module's state only, so the order they run in does not matter. Returns
// true, so that a module can register from a namespace-scope initializer:
//   [[maybe_unused]] const bool kRegistered = host::RegisterStateReset(ResetState);
bool RegisterStateReset(void (*reset)());

// Runs every registered reset. Only while no other thread uses the modules.
void ResetModuleStates();

}  // namespace host
