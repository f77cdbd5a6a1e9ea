// The launcher: what a word opens, and that a word reaches the program as
// one argument that nothing interprets.
#include "launcher/launcher.h"

#include <sys/stat.h>

#include <algorithm>

#include <chrono>
#include <thread>

#include "audio/wave_player.h"
#include "host/clock.h"
#include "host/launch.h"
#include "line_editor/line_editor_fixture.h"
#include "line_editor/line_editor.h"

namespace {

namespace fs = std::filesystem;

// Starts a real recorder program through the launcher and compares what it wrote with what should
// have reached it. SetUp puts the record's path in the environment, which the started program
// inherits. A successful launch is followed by one Record(), which waits for the file, reads it
// and deletes it, and Expected() builds the same text from the folder and arguments. The planning
// test starts nothing and looks only at the fields of the LaunchPlan.
class Launcher : public testing_support::ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    record_ = root_ / "record.txt";
    ::setenv("ARG_RECORDER_OUT", record_.c_str(), 1);
    folder_ = root_ / "docs";
    fs::create_directories(folder_);
  }

  // What the recorder wrote, once it has: "cwd FOLDER" and one
  // "LENGTH:ARGUMENT" line per argument.
  std::string Record() {
    // The program runs on its own, so its record may come after the launch call returns. The wait
    // ends after 500 x 10 ms, about 5 seconds; with no file the text is empty and the comparison
    // fails instead of hanging.
    for (int i = 0; i < 500 && !fs::exists(record_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without this the next Record() would find the old file at once and return the previous
    // launch's arguments.
    fs::remove(record_);
    return text;
  }
  std::string Expected(const std::vector<std::string>& args) const {
    // getcwd reports a path free of symbolic links, so the expected folder has to be resolved the
    // same way.
    std::string text = "cwd " + fs::canonical(folder_).string() + "\n";
    for (const auto& a : args) text += std::to_string(a.size()) + ":" + a + "\n";
    return text;
  }
  static void Touch(const fs::path& p, bool executable = false) {
    std::ofstream(p) << "x\n";
    // fs::permissions replaces the mode by default: the owner gets read, write and execute, and
    // nobody else gets anything.
    if (executable) fs::permissions(p, fs::perms::owner_all);
  }

  fs::path record_, folder_;
};

TEST_F(Launcher, WordWithShellMetacharactersReachesTheProgramUnchanged) {
  const std::string canary = (root_ / "CANARY").string();
  // The touch words would create the canary if a shell ran them. The others try blanks, quotes,
  // wildcards, variables and redirections, and the last one is 20000 bytes long, to show that
  // length does not cut an argument.
  const std::string words[] = {
      "a;touch " + canary,
      "a|touch " + canary,
      "$(touch " + canary + ")",
      "`touch " + canary + "`",
      "x' \"y && touch " + canary + " # \\",
      "  two  blanks  ",
      "*.txt ~ $HOME %PATH% > out < in &",
      std::string(20000, 'w'),
  };
  for (const auto& word : words) {
    ASSERT_TRUE(host::ShellOpen(ARG_RECORDER, word, folder_.string()));
    EXPECT_EQ(Record(), Expected({word})) << word.substr(0, 40);
  }
  EXPECT_FALSE(fs::exists(canary));
  // The program starts in folder_, so an interpreted "> out" would have left its file there.
  EXPECT_FALSE(fs::exists(folder_ / "out"));
}

TEST_F(Launcher, ParametersAreWindows1252AndReachTheProgramAsUtf8) {
  ASSERT_TRUE(host::ShellOpen(ARG_RECORDER, "relat\xf3rio", folder_.string()));
  // The recorder counts bytes: 0xF3 becomes the two bytes 0xC3 0xB3, so this argument has length
  // 10, not 9.
  EXPECT_EQ(Record(), Expected({"relat\xc3\xb3rio"}));
  // Empty parameters mean no argument at all; the record is the cwd line alone, without a "0:"
  // line.
  ASSERT_TRUE(host::ShellOpen(ARG_RECORDER, "", folder_.string()));
  EXPECT_EQ(Record(), Expected({}));
}

TEST_F(Launcher, ProgramsAreFoundByWindowsPathAndMissingOnesFail) {
  fs::create_directories(root_ / "bin");
  fs::copy_file(ARG_RECORDER, root_ / "bin" / "jogo.exe");
  EXPECT_TRUE(host::ShellOpen("c:\\bin\\JOGO.EXE", "", folder_.string()));
  EXPECT_EQ(Record(), Expected({}));
  EXPECT_FALSE(host::ShellOpen("", "x", folder_.string()));
  EXPECT_FALSE(host::ShellOpen("c:\\bin\\nada.exe", "x", folder_.string()));
  EXPECT_FALSE(host::ShellOpen("no-such-program-anywhere", "x", folder_.string()));
}

TEST_F(Launcher, DocumentsGoToTheOpenerAndAreNeverRun) {
  host::SetDocumentOpener(ARG_RECORDER);
  Touch(folder_ / "notas.txt");
  // The execute bit is set to show that it does not matter to OpenDocument: the script's path
  // still goes to the opener as an argument.
  Touch(folder_ / "script.sh", true);
  const std::string folder = fs::canonical(folder_).string();
  ASSERT_TRUE(host::OpenDocument("notas.txt", folder));
  EXPECT_EQ(Record(), Expected({folder + "/notas.txt"}));
  ASSERT_TRUE(host::OpenDocument("script.sh", folder));
  EXPECT_EQ(Record(), Expected({folder + "/script.sh"}));
  EXPECT_FALSE(host::OpenDocument("faltando.txt", folder));
  // A program path naming a file that cannot run opens it as a document.
  ASSERT_TRUE(host::ShellOpen(folder + "/notas.txt", "ignored", folder));
  // The parameters are dropped on this route: "ignored" does not appear in the record.
  EXPECT_EQ(Record(), Expected({folder + "/notas.txt"}));
}

// One word and the plan it should give. Where document is true, program holds the word itself and
// parameters is empty.
struct PlanCase {
  const char* word;
  const char* program;  // "@" stands for the current folder + "\"
  const char* parameters;
  bool document;
};

TEST_F(Launcher, WordsArePlannedByTheirForm) {
  // PROG.HTM serves web addresses and PROG.TXT serves .txt names in any case; .jpg has no entry,
  // so foto.jpg is planned as a document.
  WriteIni("PROG.HTM=/usr/bin/navegador\nPROG.TXT=editor\n");
  const PlanCase cases[] = {
      {"https://x.com.br/a?b=1", "/usr/bin/navegador", "https://x.com.br/a?b=1", false},
      {"http://x.org", "/usr/bin/navegador", "http://x.org", false},
      {"www.x.org", "/usr/bin/navegador", "www.x.org", false},
      {"WWW.x.org", "WWW.x.org", "", true},  // only the lower-case prefix is an address
      {"relatorio.txt", "editor", "relatorio.txt", false},
      {"relatorio.TxT", "editor", "relatorio.TxT", false},
      {"foto.jpg", "foto.jpg", "", true},
      {"jogo.exe", "@jogo.exe", "", false},
      {"Jogo.Com", "@Jogo.Com", "", false},
      {"c:\\x\\jogo.exe", "c:\\x\\jogo.exe", "", false},
      {"\\x\\jogo.exe", "\\x\\jogo.exe", "", false},
      {"exemplo", "exemplo", "", true},  // no "." : no extension, not a program
      // Never an option or a command to the program.
      {"-rf.txt", "editor", "./-rf.txt", false},
      {"+q.txt", "editor", "./+q.txt", false},
      {"--help.TXT", "editor", "./--help.TXT", false},
  };
  const std::string here = host::CurrentFolder() + "\\";
  for (const auto& c : cases) {
    const speech::LaunchPlan plan = speech::PlanOpenWord(c.word);
    std::string program = c.program;
    if (program[0] == '@') program = here + program.substr(1);
    EXPECT_EQ(plan.program, program) << c.word;
    EXPECT_EQ(plan.parameters, c.parameters) << c.word;
    EXPECT_EQ(plan.document, c.document) << c.word;
    // The plan's folder is the current one even when the word carries a path of its own.
    EXPECT_EQ(plan.folder, host::CurrentFolder()) << c.word;
  }
}

TEST_F(Launcher, WebAddressWithoutABrowserGoesToTheDesktopsBrowser) {
  // SetUp left the INI without PROG.HTM, so the address goes to the opener, here the recorder.
  host::SetDocumentOpener(ARG_RECORDER);
  ASSERT_TRUE(host::SetCurrentFolder(folder_.string()));
  const struct {
    const char* word;
    const char* opened;
  } cases[] = {{"https://x.org/a?b=1&c", "https://x.org/a?b=1&c"},
               {"http://x.org", "http://x.org"},
               {"www.x.org", "http://www.x.org"}};  // the scheme the browser needs
  for (const auto& c : cases) {
    const speech::LaunchPlan plan = speech::PlanOpenWord(c.word);
    EXPECT_TRUE(plan.address) << c.word;
    EXPECT_EQ(plan.program, c.opened);
    speech::OpenWord(c.word);
    EXPECT_EQ(Record(), Expected({c.opened}));
  }
  // Only an address with its scheme reaches the opener.
  EXPECT_FALSE(host::OpenAddress("-x", folder_.string()));
  EXPECT_FALSE(host::OpenAddress("/etc/passwd", folder_.string()));
  host::SetDocumentOpener("");
}

// Each way of opening nothing is said, once; what opens says nothing.
TEST_F(Launcher, AWordThatOpensNothingSaysSo) {
  Touch(root_ / "kopavi/som/letras/_NAOABRE.wav");
  speech::SetSoundFolders("");
  // Both configured programs are missing, so the four words below fail in different ways: no such
  // document, no editor, no program, no browser.
  WriteIni("PROG.TXT=no-such-program-anywhere\nPROG.HTM=c:\\nada\\navegador\n");
  ASSERT_TRUE(host::SetCurrentFolder(folder_.string()));
  for (const char* word : {"faltando.pdf", "carta.txt", "jogo.exe", "https://x.org"}) {
    ClearHeard();
    speech::OpenWord(word);
    EXPECT_EQ(CountHeard(std::string(speech::kNothingOpenedPrompt)), 1) << word;
  }
  host::SetDocumentOpener(ARG_RECORDER);
  Touch(folder_ / "existe.pdf");
  ClearHeard();
  speech::OpenWord("existe.pdf");
  // Waiting for the record first shows that the launch took place, so the silence checked next
  // belongs to a successful opening.
  EXPECT_FALSE(Record().empty());
  EXPECT_EQ(CountHeard(std::string(speech::kNothingOpenedPrompt)), 0);
  host::SetDocumentOpener("");
}

// A document whose name begins with "-" reaches the program as a name.
TEST_F(Launcher, ADashWordReachesTheProgramAsAFileName) {
  WriteIni(std::string("PROG.TXT=") + ARG_RECORDER + "\n");
  ASSERT_TRUE(host::SetCurrentFolder(folder_.string()));
  speech::OpenWord("-n.txt");
  // "./-n.txt" names the same file in the current folder but no longer begins with a dash.
  EXPECT_EQ(Record(), Expected({"./-n.txt"}));
}

TEST_F(Launcher, F12OpensTheWordUnderTheCursorTrimmedOfMarks) {
  WriteIni(std::string("PROG.TXT=") + ARG_RECORDER + "\n");
  ASSERT_TRUE(host::SetCurrentFolder(folder_.string()));
  std::string text = "veja \"relatorio.txt\". ok";
  // Seven moves take the cursor from 1 to 8, the "e" after the "r" of relatorio. The word there is
  // "relatorio.txt". with its quotes and full stop, which are trimmed off.
  Keys("<Right><Right><Right><Right><Right><Right><Right><F12><Enter>");
  speech::EditLine(text, 1, 5, 250, 78, true);
  EXPECT_EQ(Record(), Expected({"relatorio.txt"}));
}

TEST_F(Launcher, F12OnAHugeWordHandsOnAtMost255Characters) {
  WriteIni(std::string("PROG.TXT=") + ARG_RECORDER + "\n");
  ASSERT_TRUE(host::SetCurrentFolder(folder_.string()));
  std::string word = "a.txt";
  while (word.size() < 2048) word += ";$(x)|`y`'\"";
  word.resize(2048);
  std::string text = word;
  Keys("<F12><Enter>");
  // The field takes all 2048 characters, so the cut to 255 comes from F12 and not from the field's
  // own limit.
  speech::EditLine(text, 1, 5, 2048, 78, true);
  EXPECT_EQ(Record(), Expected({word.substr(0, 255)}));
}

TEST_F(Launcher, TouchTonesPlayDigitsHashAndStarAndPauseAtCommas) {
  // Switched on beforehand so that the last check can tell a restored rate from one left off.
  audio::SetFastRate(true);
  const auto before = host::TickMs();
  speech::PlayTouchTones("1,2a#*");
  // The comma and the letter "a" leave no sound in the log, and the star's recording is named with
  // an X.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"dtmf_1", "dtmf_2", "dtmf_#", "dtmf_X"}));
  EXPECT_GE(host::TickMs() - before, 1400u);  // a second for the comma, 100 ms a tone
  EXPECT_TRUE(audio::FastRate());             // restored afterwards
}

}  // namespace
