// The undo steps kept: only real changes, no more than the limit, fewer
// for a large document, and the newest always.
#include "editor/undo.h"

#include <gtest/gtest.h>

#include "editor/editor_state.h"

namespace {

using editor::State;

class UndoSteps : public ::testing::Test {
 protected:
  void SetUp() override { editor::ResetState(); }
  void TearDown() override { editor::ResetState(); }
  // One change: line 1 becomes `text`.
  static void Change(const std::string& text) {
    editor::DocumentSnapshot before = editor::TakeSnapshot("MELINALT");
    State().lines[0] = text;
    editor::RecordChange(std::move(before));
  }
};

TEST_F(UndoSteps, OnlyChangesAreKeptAndANewChangeForgetsTheRedo) {
  Change("a");
  Change("a");  // the same text again: nothing changed
  EXPECT_EQ(State().history.undo.size(), 1u);
  State().history.redo.push_back(editor::TakeSnapshot("MELINALT"));
  Change("b");
  EXPECT_EQ(State().history.undo.size(), 2u);
  EXPECT_TRUE(State().history.redo.empty());
  EXPECT_EQ(State().history.undo.back().lines[0], "a");
}

TEST_F(UndoSteps, TheOldestGoFirstPastTheLimit) {
  const std::size_t n = editor::kMaxUndoSteps + 50;
  for (std::size_t i = 1; i <= n; ++i) Change(std::to_string(i));
  const auto& undo = State().history.undo;
  ASSERT_EQ(undo.size(), editor::kMaxUndoSteps);
  // Each step holds the document before its change: the oldest kept is
  // the one before change 51.
  EXPECT_EQ(undo.front().lines[0], "50");
  EXPECT_EQ(undo.back().lines[0], std::to_string(n - 1));
}

TEST_F(UndoSteps, ALargeDocumentKeepsFewerStepsButAlwaysTheNewest) {
  State().lines.assign(editor::kMaxLines, std::string(editor::kMaxLineLength, 'x'));
  for (int i = 0; i < 60; ++i) Change(std::string(editor::kMaxLineLength, static_cast<char>('a' + i % 26)));
  const std::size_t kept = State().history.undo.size();
  EXPECT_GE(kept, 1u);
  EXPECT_LT(kept, 60u);
  EXPECT_EQ(State().history.undo.back().lines[0], std::string(editor::kMaxLineLength, static_cast<char>('a' + 58 % 26)));
}

}  // namespace
