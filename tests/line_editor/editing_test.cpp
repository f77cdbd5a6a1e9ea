// EditLine driven by key scripts: returned text and code, screen, sounds.
#include "line_editor/line_editor.h"

#include "host/backend.h"
#include "line_editor/line_editor_fixture.h"

#include <algorithm>

#include "host/braille.h"

namespace {

using namespace host::literals;

class LineEditor : public testing_support::ConsoleFixture {
 protected:
  // Edits at (1, 5), 250 long, 78 shown, with the first-key rule off
  // unless a test turns it on.
  std::uint8_t Edit(std::string& text, std::string_view keys, int maxLength = 250,
                    int width = 78) {
    Keys(keys);
    return speech::EditLine(text, 1, 5, maxLength, width, true);
  }
  void SetUp() override {
    ConsoleFixture::SetUp();
    speech::SetReplaceOnFirstKey(false);
  }
};

struct EndingCase {
  const char* keys;
  int code;
};

TEST_F(LineEditor, KeysThatEndEditingReturnTheirCode) {
  const EndingCase cases[] = {
      {"<Tab>", 9},        {"<Ctrl+Enter>", 10}, {"<Enter>", 13},     {"<Esc>", 27},
      {"<F2>", 60},        {"<F3>", 61},         {"<F5>", 63},        {"<F7>", 65},
      {"<F9>", 67},        {"<F11>", 69},        {"<Up>", 72},        {"<PgUp>", 73},
      {"<Down>", 80},      {"<PgDn>", 81},       {"<Insert>", 82},    {"<Ctrl+F2>", 95},
      {"<Ctrl+F9>", 102},  {"<Ctrl+F11>", 104},  {"<Ctrl+F12>", 105}, {"<Ctrl+Up>", 113},
      {"<Ctrl+Down>", 114}, {"<Ctrl+End>", 117}, {"<Ctrl+PgDn>", 118}, {"<Ctrl+Home>", 119},
      {"<Ctrl+PgUp>", 132}, {"<Ctrl+Alt+A>", 30},
  };
  for (const auto& c : cases) {
    std::string text = "  casa  ";
    EXPECT_EQ(Edit(text, c.keys), c.code) << c.keys;
    EXPECT_EQ(text, "  casa") << c.keys;  // leading blanks stay, trailing go
  }
}

TEST_F(LineEditor, TextIsCutToTheMaximumAndShownFromItsStartAtTheEnd) {
  std::string text = "abcdefghij";
  Edit(text, "<End><Enter>", 6);
  EXPECT_EQ(text, "abcdef");
  EXPECT_EQ(Row(5), "abcdef");
  EXPECT_EQ(console::CursorColumn(), 1);
  EXPECT_EQ(console::CursorRow(), 5);
}

TEST_F(LineEditor, AllBlankTextComesBackEmpty) {
  std::string text = "     ";
  Edit(text, "<Enter>");
  EXPECT_EQ(text, "");
}

TEST_F(LineEditor, TypingInsertsAndEchoes) {
  std::string text = "ac";
  Edit(text, "<Right>b<Enter>");
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"_97", "_98"}));
}

TEST_F(LineEditor, F4TurnsTheEchoOffAndOnAcrossCalls) {
  std::string text;
  Edit(text, "<F4>x<Enter>");
  EXPECT_FALSE(speech::TypedEcho());
  EXPECT_EQ(Heard(), (std::vector<std::string>{"_FALDLG"}));
  ClearHeard();
  Edit(text, "<F4>y<Enter>");
  EXPECT_EQ(text, "yx");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"_FALACI", "_121"}));
}

// Typing never pushes a character out of a full field: it is refused with
// the error beep and "campo cheio"; a blank at the end makes room.
TEST_F(LineEditor, TypingIntoAFullFieldIsRefused) {
  std::string text = "abcde";
  Edit(text, "x<End>y<Enter>", 5);
  EXPECT_EQ(text, "abcde");
  EXPECT_EQ(CountHeard("BEEP"), 2);
  EXPECT_EQ(CountHeard("_CPOCHEI"), 2);
  ClearHeard();
  text = "abcd";
  Edit(text, "x<Enter>", 5);
  EXPECT_EQ(text, "xabcd");
  EXPECT_EQ(CountHeard("_CPOCHEI"), 0);
}

TEST_F(LineEditor, TypingPastTheMaximumIsRefused) {
  std::string text = "abc";
  Edit(text, "<Right><Right><Right>x<Enter>", 3);
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(CountHeard("BEEP"), 1);
}

struct FirstKeyCase {
  const char* keys;
  const char* text;
  int clicks;
};

TEST_F(LineEditor, FirstKeyReplacesTheFieldWhenTheSwitchIsOn) {
  speech::SetReplaceOnFirstKey(true);
  const FirstKeyCase cases[] = {
      {"x<Enter>", "x", 2},            // typed over: replaced, two clicks
      {"<Right>x<Enter>", "oxld", 0},  // a movement first leaves it alone
      {"<Home>x<Enter>", "xold", 0},
      {"<F1>x<Enter>", "oldx", 0},
      {"<Ctrl+B>x<Enter>", "xold", 2},  // a control code clicks, changes nothing
  };
  for (const auto& c : cases) {
    ClearHeard();
    std::string text = "old";
    Edit(text, c.keys);
    EXPECT_EQ(text, c.text) << c.keys;
    EXPECT_EQ(CountHeard("CLICK"), c.clicks) << c.keys;
  }
}

TEST_F(LineEditor, FirstKeyRuleIsSilentOnABlankFieldAndOffWhenSwitchedOff) {
  speech::SetReplaceOnFirstKey(true);
  std::string blank;
  Edit(blank, "x<Enter>");
  EXPECT_EQ(CountHeard("CLICK"), 0);
  speech::SetReplaceOnFirstKey(false);
  std::string text = "old";
  Edit(text, "x<Enter>");
  EXPECT_EQ(text, "xold");
  EXPECT_EQ(CountHeard("CLICK"), 0);
}

TEST_F(LineEditor, LeftAndRightSpeakAndBeepAtTheEdges) {
  std::string text = "ab";
  Edit(text, "<Left><Right><Right><Left><Enter>", 2);
  // Left at 1 beeps; Right says a, b; Right past the end beeps... here
  // the second Right reaches 3 = past the end only on the third.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"BEEP", "_97", "_98", "_98"}));
  ClearHeard();
  Edit(text, "<End><Right><Enter>", 2);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"BEEP"}));
}

TEST_F(LineEditor, AltRightNamesLettersTheTelephoneWay) {
  std::string text = "a1";
  Edit(text, "<Alt+Right><Alt+Right><Enter>");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"_FON97", "_49"}));
}

TEST_F(LineEditor, HomeAndEndMoveSilently) {
  std::string text = "ab  ";
  Edit(text, "<End>x<Home>y<Enter>");
  EXPECT_EQ(text, "yabx");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"_120", "_121"}));
}

TEST_F(LineEditor, DeleteAndBackspaceSayDelAndTheCharacter) {
  std::string text = "abc";
  Edit(text, "<Right><Delete><Backspace><Backspace><Enter>");
  EXPECT_EQ(text, "c");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"_97", "_DEL", "_98", "_DEL", "_97", "BEEP"}));
}

TEST_F(LineEditor, ShiftRightSelectsAndShiftDeleteRemovesTheSelection) {
  std::string text = "abcdefgh";
  Edit(text, "<Right><Right><Right><Right><Shift+Right><Shift+Right><Shift+Right>"
             "<Shift+Delete>X<Enter>");
  EXPECT_EQ(text, "abcdXh");
  const std::vector<std::string> expected = {"_97",  "_98",  "_99", "_100", "_101", "_102",
                                             "_103", "_DEL", "_101", "_102", "_103", "_88"};
  EXPECT_EQ(Heard(), expected);
}

TEST_F(LineEditor, PlainDeleteDropsTheSelection) {
  std::string text = "abcdefgh";
  Edit(text, "<Right><Right><Right><Right><Shift+Right><Shift+Right><Shift+Right>"
             "<Delete><Enter>");
  EXPECT_EQ(text, "abcdefg");
}

TEST_F(LineEditor, CopyTakesTheLineOrTheSelection) {
  std::string text = "abc def  ";
  Edit(text, "<Ctrl+C><Enter>");
  EXPECT_EQ(Clipboard(), "abc def\r\n");
  EXPECT_TRUE(Heard().empty());  // copying says nothing
  Edit(text, "<Shift+Right><Shift+Right><Ctrl+Insert><Enter>");
  EXPECT_EQ(Clipboard(), "ab");
  Edit(text, "<Right><Right><Right><Right><Shift+Right><Shift+Right><Shift+Right><Ctrl+C>"
             "<Enter>");
  EXPECT_EQ(Clipboard(), "def");
}

struct PasteCase {
  std::string clipboard;
  std::string expected;
};

// A field that does not take lines pastes the clipboard's first line;
// what does not fit is refused whole, with the beep and "campo cheio".
TEST_F(LineEditor, PasteTakesTheFirstLineShowableAndRefusesWhatDoesNotFit) {
  const PasteCase cases[] = {
      {"xy", "xyab"},
      {"one\r\ntwo", "oneab"},
      {"one\ntwo\nthree", "oneab"},
      {"\r\nsecond", "ab"},
      {"t\tb\x01\x7f" "c", "t?b??cab"},
      {"caf\xe9", "caf\xe9" "ab"},
      {std::string("a\0b", 3), "aab"},
      {"12345678", "12345678ab"},  // exactly fills the field
      {"123456789", "ab"},         // one too many: nothing pasted, nothing lost
      {std::string(100000, 'z'), "ab"},
  };
  for (const auto& c : cases) {
    host::SetClipboardText(c.clipboard);
    std::string text = "ab";
    ClearHeard();
    Edit(text, "<Ctrl+V><Enter>", 10);
    EXPECT_EQ(text, c.expected) << c.clipboard.substr(0, 20);
    EXPECT_EQ(CountHeard("_CPOCHEI"), text == "ab" && c.clipboard[0] != '\r' ? 1 : 0) << c.clipboard.substr(0, 20);
  }
}

// In a field that takes lines, a paste of several lines ends editing and
// hands the caller the lines with what stood before and after the cursor.
TEST_F(LineEditor, PasteOfSeveralLinesGoesToTheCallerThatTakesThem) {
  speech::SetMultiLinePaste(true);
  host::SetClipboardText("um\r\ndois\ntres\n");
  std::string text = "abcd";
  EXPECT_EQ(Edit(text, "<Right><Right><Ctrl+V>", 10), speech::kEditPasteLines);
  speech::SetMultiLinePaste(false);
  const auto pasted = speech::TakePastedLines();
  ASSERT_TRUE(pasted);
  EXPECT_EQ(pasted->before, "ab");
  EXPECT_EQ(pasted->lines, (std::vector<std::string>{"um", "dois", "tres"}));
  EXPECT_EQ(pasted->after, "cd");
  EXPECT_EQ(text, "abcd");
  EXPECT_FALSE(speech::TakePastedLines());
  // One line with its line end is pasted in place, as before.
  speech::SetMultiLinePaste(true);
  host::SetClipboardText("um\r\n");
  text = "ab";
  EXPECT_EQ(Edit(text, "<Ctrl+V><Enter>", 10), speech::kEditEnter);
  speech::SetMultiLinePaste(false);
  EXPECT_EQ(text, "umab");
}

TEST_F(LineEditor, PasteReplacesTheSelectionAndShiftInsertLeavesNothingSelected) {
  host::SetClipboardText("XY");
  std::string text = "abcdef";
  Edit(text, "<Right><Shift+Right><Shift+Right><Shift+Right><Ctrl+V><Enter>");
  EXPECT_EQ(text, "aXYef");
  // Shift+Insert pastes at the cursor, which stays before the pasted text.
  text = "abc";
  Edit(text, "<Right><Shift+Insert>Z<Enter>");
  EXPECT_EQ(text, "aZXYbc");
}

TEST_F(LineEditor, PasteOnTheFirstKeyReplacesTheFieldWhenTheSwitchIsOn) {
  speech::SetReplaceOnFirstKey(true);
  host::SetClipboardText("new");
  std::string text = "old text";
  Edit(text, "<Ctrl+V><Enter>");
  EXPECT_EQ(text, "new");
  EXPECT_EQ(CountHeard("CLICK"), 2);
}

TEST_F(LineEditor, WordMovesClickInsideAndBeepAtTheEdges) {
  std::string text = "abc def";
  Edit(text, "<Ctrl+Right>1<Ctrl+Right>2<Ctrl+Left>3<Enter>", 20);
  // Right to "def" (click); right finds no further word: after the text,
  // with a beep; left back to the start of the digits just typed.
  EXPECT_EQ(text, "abc 1def32");
  EXPECT_EQ(CountHeard("CLICK"), 2);
  EXPECT_EQ(CountHeard("BEEP"), 1);
}

struct WordLeftCase {
  int presses;
  const char* text;
};

TEST_F(LineEditor, WordLeftStopsAtLettersDigitsAndSignsAndBeepsAtTheStart) {
  const WordLeftCase cases[] = {
      {1, "ab 12,|x"}, {2, "ab 12|,x"}, {3, "ab |12,x"}, {4, "|ab 12,x"}, {5, "|ab 12,x"},
  };
  for (const auto& c : cases) {
    ClearHeard();
    std::string keys = "<End>";
    for (int i = 0; i < c.presses; ++i) keys += "<Ctrl+Left>";
    std::string text = "ab 12,x";
    Edit(text, keys + "|<Enter>");
    EXPECT_EQ(text, c.text) << c.presses;
    EXPECT_EQ(CountHeard("BEEP"), c.presses == 5 ? 1 : 0) << c.presses;
  }
}

TEST_F(LineEditor, CtrlBackspaceDeletesTheWordAndTheBlanksAfterIt) {
  std::string text = "abc def";
  Edit(text, "<Right><Right><Right><Right><Right><Ctrl+Backspace><Enter>");
  EXPECT_EQ(text, "abc");
  text = "abc def";
  Edit(text, "<Right><Right><Right><Ctrl+Backspace><Enter>");
  EXPECT_EQ(text, "def");
  EXPECT_EQ(CountHeard("_DEL"), 2);
}

TEST_F(LineEditor, F1SpeaksWordByWordAndBeepsWhenNoneIsLeft) {
  std::string text = "  casa 12";
  Edit(text, "<F1>A<F1>B<F1>C<Enter>");
  EXPECT_EQ(text, "  casaA 12BC");
  EXPECT_EQ(CountHeard("BEEP"), 1);
  EXPECT_EQ(CountHeard("_99"), 0);  // casa is spoken, not spelled
}

TEST_F(LineEditor, F1SpellsAbbreviationsAndSigns) {
  std::string text = "CPF ; x";
  Edit(text, "<F1><F1><Enter>");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"_67", "_80", "_70", "_59"}));
}

struct EraseCase {
  const char* keys;
  const char* text;
  const char* prompt;
};

TEST_F(LineEditor, EraseCommands) {
  const EraseCase cases[] = {
      {"<Right><Right><Ctrl+D>x<Enter>", "abx", "_APFCPO"},
      {"<Right><Right><Ctrl+S>x<Enter>", "xcde", "_APICPO"},
      {"<Right><Right><Ctrl+Y>x<Enter>", "x", "_CPOAPA"},
      {"yy<Ctrl+U>x<Enter>", "xabcde", "BEEP"},
  };
  for (const auto& c : cases) {
    ClearHeard();
    std::string text = "abcde";
    Edit(text, c.keys);
    EXPECT_EQ(text, c.text) << c.keys;
    EXPECT_GE(CountHeard(c.prompt), 1) << c.keys;
  }
  EXPECT_EQ(CountHeard("BEEP"), 3);  // Ctrl+U beeps three times
}

TEST_F(LineEditor, FieldThatIsNotEditableIgnoresChanges) {
  host::SetClipboardText("zz");
  std::string text = "abc";
  Keys("x<Delete><Ctrl+D><Ctrl+Y><Ctrl+S><Backspace><Ctrl+V><Ctrl+Backspace><Enter>");
  EXPECT_EQ(speech::EditLine(text, 1, 5, 250, 78, false), 13);
  EXPECT_EQ(text, "abc");
}

TEST_F(LineEditor, LongFieldScrollsAndHomeShowsTheStartAgain) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += static_cast<char>('a' + i % 26);
  std::string keys;
  for (int i = 0; i < 85; ++i) keys += "<Right>";
  // Screen review's Ctrl+C copies what the field shows at that moment:
  // the cursor (86) stands one cell right of the shown slice.
  const std::size_t row5 = 4 * 82;
  std::string copy = text;
  Keys(keys + "<Ctrl+Alt+F9><Ctrl+C><Esc><Enter>");
  speech::EditLine(copy, 1, 5, 250, 80, true);
  EXPECT_EQ(Clipboard().substr(row5, 80), text.substr(5, 80));
  copy = text;
  Keys(keys + "<Home><Ctrl+Alt+F9><Ctrl+C><Esc><Enter>");
  speech::EditLine(copy, 1, 5, 250, 80, true);
  EXPECT_EQ(Clipboard().substr(row5, 80), text.substr(0, 80));
}

TEST_F(LineEditor, ScreenReviewRunsInsideTheCallAndEditingGoesOn) {
  std::string text = "abc";
  Edit(text, "<Ctrl+Alt+F9><Esc>x<Enter>");
  EXPECT_EQ(text, "xabc");
  EXPECT_EQ(CountHeard("BEEP"), 3);  // one at entry, two at exit
}

// The releases of F9, Alt and Ctrl are dispatched before the line editor
// takes the key (keys typed by a program, sticky keys): Ctrl+Alt+F9 is
// still screen review, by the keys held when it was pressed.
TEST_F(LineEditor, ScreenReviewByTheKeysHeldWhenF9WasPressed) {
  const host::Hwnd w = console::ConsoleWindow();
  const std::uint8_t ctrlAlt = host::kCtrlDown | host::kAltDown;
  host::internal::EnqueueMessage({w, host::WM_KEYDOWN, host::VK_F1 + 8, 1, ctrlAlt});
  host::internal::EnqueueMessage({w, host::WM_KEYUP, host::VK_F1 + 8, 1, ctrlAlt});
  host::internal::EnqueueMessage({w, host::WM_KEYUP, host::VK_MENU, 1, host::kCtrlDown});
  host::internal::EnqueueMessage({w, host::WM_KEYUP, host::VK_CONTROL, 1, 0});
  std::string text = "abc";
  EXPECT_EQ(Edit(text, "<Esc>x<Enter>"), 13);
  EXPECT_EQ(text, "xabc");
  EXPECT_EQ(CountHeard("BEEP"), 3);  // one at entry, two at exit
}

TEST_F(LineEditor, CtrlF4ThenEscLeavesTheVoiceAlone) {
  std::string text = "abc";
  EXPECT_EQ(Edit(text, "<Ctrl+F4><Esc>x<Enter>"), 13);
  EXPECT_EQ(text, "xabc");
  EXPECT_EQ(Heard().front(), "_VELOC");
}

TEST_F(LineEditor, CtrlBackslashPlaysTheTouchTonesOfTheText) {
  std::string text = "1,2a#*";
  const std::uint8_t ctrlBackslash = 28;  // typed as the keyboard makes it
  console::QueueKeyBytes(&ctrlBackslash, 1);
  Edit(text, "<Enter>");
  EXPECT_EQ(Heard(), (std::vector<std::string>{"dtmf_1", "dtmf_2", "dtmf_#", "dtmf_X"}));
}

TEST_F(LineEditor, ThornAndSharpSAreNotTyped) {
  std::string text = "abc";
  const std::uint8_t codes[] = {222, 223};
  console::QueueKeyBytes(codes, 2);
  Edit(text, "<Enter>");
  EXPECT_EQ(text, "abc");
}

TEST_F(LineEditor, F12WithoutAWordBeeps) {
  std::string text = "  \"(.<";
  Edit(text, "<F12><Right><Right><F12><Enter>");
  EXPECT_EQ(CountHeard("BEEP"), 2);
}

TEST_F(LineEditor, FieldOnTheLastRowNeverWritesTheBottomRightCell) {
  std::string text(90, 'x');
  Keys("<Enter>");
  speech::EditLine(text, 2, console::ScreenRows, 250, 79, true);
  EXPECT_EQ(console::ScreenCharAt(80, console::ScreenRows), ' ');
  EXPECT_EQ(console::ScreenCharAt(79, console::ScreenRows), 'x');
  EXPECT_EQ(console::ScreenCharAt(1, 1), ' ');  // nothing scrolled
}

TEST_F(LineEditor, EditLineToEdgeShowsUpToTheColumnBeforeTheLast) {
  std::string text(100, 'y');
  Keys("<Enter>");
  speech::EditLineToEdge(text, 1, 3, 250, true);
  EXPECT_EQ(Row(3), std::string(78, 'y'));
}

TEST_F(LineEditor, ReadLineAtCursorReturnsTheTypedLineAndEndsTheConsoleLine) {
  console::GotoCell(1, 4);
  console::WriteChars("Nome: "_w);
  Keys("Ana<Enter>");
  std::string text = "stale";
  speech::ReadLineAtCursor(text);
  EXPECT_EQ(text, "Ana");
  EXPECT_EQ(Row(4), "Nome: Ana");
  EXPECT_EQ(console::CursorRow(), 5);
  EXPECT_EQ(console::CursorColumn(), 1);
}

TEST_F(LineEditor, ReadLineAtCursorWithEscBlanksWhatWasTyped) {
  console::GotoCell(1, 4);
  console::WriteChars("Nome: "_w);
  Keys("Ana<Esc>");
  std::string text;
  speech::ReadLineAtCursor(text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(Row(4), "Nome:");
  EXPECT_EQ(console::CursorRow(), 5);
}

// A routing key of the Braille display names an index in the line it
// shows: the field's text, after what stands before the field on its row.
TEST_F(LineEditor, BrailleRoutingMovesTheCursorToTheCellRoutedTo) {
  struct Case {
    const char* question;  // written on the field's row before it
    int index;             // routed to
    const char* expected;  // after typing X there
    bool beep;
  } cases[] = {
      {"", 5, "casa Xazul", false},
      {"", 0, "Xcasa azul", false},
      {"", 14, "casa azul     X", false},  // past the text: the blank cell there
      {"Nome: ", 6, "Xcasa azul", false},
      {"Nome: ", 10, "casaX azul", false},
      {"Nome: ", 2, "Xcasa azul", true},  // on the question: the cursor stays
  };
  for (const Case& c : cases) {
    console::ClearScreen();
    console::GotoCell(1, 5);
    console::WriteChars(c.question);
    const int column = console::CursorColumn();
    host::OpenSoundLog(logPath_);  // a log of this case alone
    host::internal::RouteBrailleTo(c.index);
    Keys("X<Enter>");
    std::string text = "casa azul";
    EXPECT_EQ(speech::EditLine(text, column, 5, 250, 78 - column, true), speech::kEditEnter);
    EXPECT_EQ(text, c.expected) << c.question << c.index;
    const std::vector<std::string> heard = Heard();
    EXPECT_EQ(std::find(heard.begin(), heard.end(), "BEEP") != heard.end(), c.beep)
        << c.question << c.index;
  }
}

}  // namespace
