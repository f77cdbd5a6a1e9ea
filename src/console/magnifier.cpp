// The magnifier: a still copy of the window, stretched around the pointer.
#include "console/magnifier.h"

#include <algorithm>

#include "console/console.h"
#include "host/module_state.h"
#include "host/window.h"

namespace console {
namespace {

struct MagnifierState {
  bool active = false;
  int factor = 2;
  int width = 0, height = 0;
};

MagnifierState& State() {
  static MagnifierState state;
  return state;
}

void ResetMagnifier() { State() = MagnifierState{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetMagnifier);

void ShowAt(int x, int y) {
  const auto& m = State();
  const MagnifiedPart part = MagnifiedPartAt(x, y, m.factor, m.width, m.height);
  host::ShowMagnifiedView(part.x, part.y, part.width, part.height);
}

}  // namespace

// The pointer's spot stays under the pointer once the part is stretched: with x 300, factor 3 and
// width 640 the part starts at 200 and is 213 wide, so x lies 100 into it, and 100 * 3 is 300
// again. A negative x or y would give a negative start, hence the clamp to 0.
MagnifiedPart MagnifiedPartAt(int x, int y, int factor, int width, int height) {
  factor = std::max(factor, 1);
  return MagnifiedPart{std::max(0, x - x / factor), std::max(0, y - y / factor), width / factor,
                       height / factor};
}

// A factor of 0 is kept as given and makes MagnifierButtonDown ignore presses.
void SetMagnifier(int factor, int width, int height) {
  auto& m = State();
  m.factor = factor;
  m.width = width;
  m.height = height;
}

bool MagnifierActive() { return State().active; }

void MagnifierButtonDown(int x, int y) {
  auto& m = State();
  // A second press during a view must not begin another one.
  if (m.active || m.factor <= 0 || m.width <= 0 || m.height <= 0) return;
  if (!host::MagnifierAvailable()) {
    RaiseNotice(Notice::kMagnifierIsTheTerminals);
    return;
  }
  if (!host::BeginMagnifiedView()) return;
  // Set only once the view has begun, so after a refused press moves and the release do nothing.
  m.active = true;
  ShowAt(x, y);
}

void MagnifierMove(int x, int y) {
  if (State().active) ShowAt(x, y);
}

void MagnifierButtonUp() {
  auto& m = State();
  if (!m.active) return;
  m.active = false;
  host::EndMagnifiedView();
}

}  // namespace console
