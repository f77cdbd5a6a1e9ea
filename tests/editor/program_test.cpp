// The editor's commands on a document in memory, driven by keys: moving at
// the edges, inserting at the limit, sorting, saving and its failures, and
// the message catalogue.
#include "editor/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "editor/editor_state.h"
#include "editor/messages.h"
#include "host/cp1252.h"
#include "host/host.h"
#include "host/key_script.h"
#include "host/paths.h"
#include "host/sound_log.h"
#include "host/text_file.h"
#include "speaking/text_speaking.h"
#include "support/temp_folder.h"

using namespace host::literals;
namespace fs = std::filesystem;

namespace {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Speech needs the shipped data: the synthesizer speaks the messages
    // that have no recording.
    ::setenv("ZELTRA_ROOT", ZELTRA_TEST_DATA_ROOT, 1);
    fs::create_directories(dir_ / "prompts");
    // The shipped ZELTRA.INI, whatever the user running the tests has.
    ::unsetenv("ZELTRA_WINDIR");
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    host::ResetPathCache();
    host::InitHostForTests();
    log_ = (dir_ / "sound.log").string();
    host::OpenSoundLog(log_);
    speech::SpeechStartup(0, (dir_ / "prompts").string());
    editor::ResetState();
    console::ClearScreen();
  }
  void TearDown() override {
    host::FailSaveAtForTests(host::SaveStep::kNone);
    host::OpenSoundLog("");
  }
  void Document(std::vector<std::string> lines, int current = 1) {
    editor::State().lines = std::move(lines);
    editor::State().current = current;
    editor::State().running = true;
  }
  std::string SoundLog() {
    host::OpenSoundLog("");
    std::ifstream in(log_);
    std::string s((std::istreambuf_iterator<char>(in)), {});
    host::OpenSoundLog(log_ + ".more");
    return s;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The document's name, as the command line gives it.
  static void Name(const fs::path& p) {
    editor::State().hostName = p.string();
    editor::State().fileName = p.string();
  }
  std::string Row(int row) {
    std::string out;
    for (int c = 1; c <= 80; ++c) out.push_back(static_cast<char>(console::ScreenCharAt(c, row)));
    return out.substr(0, out.find_last_not_of(' ') + 1);
  }
  testing_support::TempFolder folder_{"quiled-program"};
  const fs::path dir_ = folder_.dir();
  std::string log_;
};

TEST_F(ProgramTest, MovingStopsAtTheEdges) {
  struct Case {
    int lines, from, code, to;
  };
  const Case cases[] = {
      {10, 1, 72, 1},   // Up on line 1
      {10, 1, 81, 10},  // PgDn past the end
      {10, 10, 80, 10}, // Down on the last line
      {30, 25, 73, 5},  // PgUp
      {30, 3, 73, 1},
      {30, 7, 118, 30}, // Ctrl+PgDn
      {30, 7, 132, 1},  // Ctrl+PgUp
  };
  for (const Case& c : cases) {
    Document(std::vector<std::string>(static_cast<std::size_t>(c.lines), "x"), c.from);
    editor::RunCommand(c.code);
    EXPECT_EQ(editor::State().current, c.to) << c.code << " from " << c.from;
  }
}

TEST_F(ProgramTest, InsertingLines) {
  Document({"a", "b"}, 2);
  editor::RunCommand(13);  // Enter at the last line: a new empty last line
  EXPECT_EQ(editor::State().lines, (editor::Lines{"a", "b", ""}));
  EXPECT_EQ(editor::State().current, 3);
  Document({"a", "b"}, 1);
  editor::RunCommand(10);  // Ctrl+Enter on line 1: a new empty line 1
  EXPECT_EQ(editor::State().lines, (editor::Lines{"", "a", "b"}));
  EXPECT_EQ(editor::State().current, 1);
  Document(std::vector<std::string>(editor::kMaxLines, "x"), 7);
  editor::RunCommand(13);
  editor::RunCommand(10);
  EXPECT_EQ(editor::State().lines.size(), static_cast<std::size_t>(editor::kMaxLines));
  EXPECT_EQ(editor::State().current, 7);
}

TEST_F(ProgramTest, SortAnsweredNoOnlyDropsTrailingEmptyLines) {
  Document({"b", "a", "", ""}, 4);
  host::AppendScriptKeys("n");
  editor::SortLines();
  EXPECT_EQ(editor::State().lines, (editor::Lines{"b", "a"}));
  EXPECT_EQ(editor::State().current, 2);  // stays on a line that exists
  Document({"b", "B", "a", "ab", ""}, 3);
  host::AppendScriptKeys("S");
  editor::SortLines();
  EXPECT_EQ(editor::State().lines, (editor::Lines{"B", "a", "ab", "b"}));
  EXPECT_EQ(editor::State().current, 1);
}

TEST_F(ProgramTest, AnExtendedKeyAsAnswerIsNotTypedLater) {
  Document({"b", "a"}, 1);
  host::AppendScriptKeys("<Down>");
  editor::SortLines();
  EXPECT_FALSE(console::KeyPressed());  // the scan code went with the answer
  EXPECT_EQ(editor::State().lines, (editor::Lines{"b", "a"}));
}

TEST_F(ProgramTest, ANewFileIsSavedAsUtf8WithLf) {
  Document({std::string("ação"_w), "fim"});
  Name(dir_ / "carta.txt");
  ASSERT_TRUE(editor::SaveDocument());
  EXPECT_EQ(Read(dir_ / "carta.txt"), "ação\nfim\n");
  EXPECT_EQ(Row(1), "Arquivo gravado");
}

TEST_F(ProgramTest, AFailedSaveKeepsTheFileAndSaysSo) {
  const fs::path f = dir_ / "carta.txt";
  std::ofstream(f, std::ios::binary) << "original\n";
  Document({"novo"});
  Name(f);
  for (auto step : {host::SaveStep::kCreate, host::SaveStep::kWrite, host::SaveStep::kFlush, host::SaveStep::kRename}) {
    host::FailSaveAtForTests(step);
    EXPECT_FALSE(editor::SaveDocument());
    EXPECT_EQ(Read(f), "original\n");
    EXPECT_EQ(Row(1), "Erro de gravacao");
    EXPECT_EQ(Row(2), "Use control F2 para trocar o nome");
  }
  EXPECT_EQ(editor::State().lines, (editor::Lines{"novo"}));
}

TEST_F(ProgramTest, LinesNeverLoadedFollowOnlyUnderTheirOwnName) {
  std::string file;
  for (int i = 1; i <= 5001; ++i) file += "l" + std::to_string(i) + "\r\n";
  const fs::path f = dir_ / "grande.txt";
  std::ofstream(f, std::ios::binary) << file;
  Name(f);
  editor::ReadDocument();
  ASSERT_EQ(editor::State().lines.size(), 5000u);
  EXPECT_EQ(editor::State().unloaded, "l5001\r\n");
  EXPECT_NE(Row(1).find("Memória esgotada"_w), std::string::npos);
  ASSERT_TRUE(editor::SaveDocument());
  EXPECT_EQ(Read(f), file);
  // Under another name only the held lines are written, as the user was told.
  Name(dir_ / "outro.txt");
  ASSERT_TRUE(editor::SaveDocument());
  EXPECT_EQ(Read(dir_ / "outro.txt"), file.substr(0, file.find("l5001")));
}

TEST_F(ProgramTest, MessagesAreWrittenAndSaid) {
  console::GotoCell(1, 3);
  editor::SayMessage("MEOK", 1);
  EXPECT_EQ(Row(3), "OK");
  EXPECT_EQ(console::CursorRow(), 4);
  editor::SayMessage("MEXYZ", 1);
  EXPECT_EQ(Row(4), "--> Mensagem inválida: MEXYZ"_w);
  editor::SayMessage("MENAOACH", -1);  // heard only
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(console::CursorRow(), 5);
  editor::SayMessage("MECNFFIM", 0);  // a question: the answer follows on its line
  EXPECT_EQ(console::CursorColumn(), 22);
  // With a recording of the key in the program folder, it is heard instead.
  std::ofstream(dir_ / "prompts" / "MEOK.wav") << "RIFF";
  editor::SayMessage("MEOK", -1);
  EXPECT_NE(SoundLog().find("MEOK.wav"), std::string::npos);
}

}  // namespace
