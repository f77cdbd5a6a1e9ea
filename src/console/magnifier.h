// The magnifying glass on the right mouse button: while the button is held
// the window shows a still copy of itself enlarged around the pointer.
#pragma once

namespace console {

struct MagnifiedPart {
  int x = 0, y = 0, width = 0, height = 0;
};

// The part of a width x height picture shown enlarged `factor` times with
// the pointer at (x, y): the point under the pointer stays where it is.
// The factor must be 1 or more.
MagnifiedPart MagnifiedPartAt(int x, int y, int factor, int width, int height);

// Factor 0 (AMPLIF "0" or "8") turns the magnifier off: the right button
// then does nothing. The size is the window's client area at creation.
void SetMagnifier(int factor, int width, int height);
bool MagnifierActive();

void MagnifierButtonDown(int x, int y);
void MagnifierMove(int x, int y);
void MagnifierButtonUp();

}  // namespace console
