// The editor program: start-up and loading, the command loop, saving and
// the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// window title := "Quiled Editor " + name
void SetEditorTitle(std::string_view name);
std::string ConvertOemLine(std::string_view text);

// The file name among the program's parameters (blanks trimmed; the first
// that is not "/D" in any case) and whether "/D" was among them.
struct FileArguments {
  std::string name;
  bool oem = false;
};
FileArguments ParseFileArguments(const std::vector<std::string>& params);

// Start-up, the file name, and reading the file into the line store.
void LoadDocument(const std::vector<std::string>& params);
// Reads the named file into the store (the loading part of LoadDocument).
void ReadDocument();
void PaintScreen();
void CommandLoop();
// Acts on one code EditLine returned; the command loop's body.
void RunCommand(int code);
bool SaveDocument();
// The bytes a save would write now.
std::string DocumentBytes();
// Whether a save would write anything but what the file held when read or
// last saved.
bool HasUnsavedChanges();
void SortLines();
// F9: the help screen, until Esc or Enter.
void ShowHelp();
[[noreturn]] void FinishProgram();

// Edits not saved yet: the document changed since it was read or saved,
// or the line being edited differs from the stored one.
bool HasUnsavedEdits();
// The window is to close: with unsaved edits the command loop ends and the
// save question is asked (true); without, the program may end (false).
bool RequestClose();
// At any end of the program with edits that were neither saved nor given
// up by the user: they go to an emergency copy beside the file.
void KeepUnsavedEdits();

// The whole run; does not return.
[[noreturn]] void RunProgram(const std::vector<std::string>& params);

}  // namespace editor
