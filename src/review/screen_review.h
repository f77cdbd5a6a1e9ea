// Screen review: a review cursor that reads the console's cells aloud by
// character, word, field, line or screen, searches, and copies the screen.
#pragma once

namespace review {

// Runs until Esc; the console cursor is back where it was at entry.
void ScreenReview();

}  // namespace review
