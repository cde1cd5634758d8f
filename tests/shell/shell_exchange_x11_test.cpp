// Two shell demos side by side on a private Xvfb server with a window manager, exchanging files
// as two programs do, with real xdotool input: a file dragged from one's list into the other's
// moves there, and one dragged with the right button is copied by a key typed in the other's drop
// menu, while a click on the desktop closes that menu doing nothing, the keys typed then picking
// nothing; a file copied with Ctrl+C in one pastes with Ctrl+V in the other, while xclip, a
// third program, reads the copied URI list; and a list xclip puts on the clipboard pastes into a
// demo. Screenshots are kept next to the test program (shell-exchange-*.png).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/TempFolder.h"
#include "tests/platform/controls/X11TestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kDragged = "drag me \xE6\x95\xB0.txt";

class ShellExchangeX11Test : public DemoOnXvfbTest {
protected:
  void SetUp() override {
    fs::create_directories(FLeft.Path() / "folder");
    fs::create_directories(FRight.Path() / "inbox");
    for (const std::string& file :
         {kDragged, std::string("copy me.txt"), std::string("from xclip.txt"), std::string("right me.txt")})
      std::ofstream(FLeft.Path() / file) << file;
    StartDemo("shell-demo", {"--at", "0,40", FLeft.Path().string()}, {"xdotool", "xclip", "import", "identify"},
              true);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Started("ShellList/folder")) << "the left demo did not list its folder";
    FRightDump = StartAnotherDemo("shell-demo", {"--at", "520,40", FRight.Path().string()});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitUntil([&] { return Right("ShellList/inbox").Found; }, std::chrono::minutes(2)))
        << "the right demo did not list its folder";
  }
  void TearDown() override {
    if (FXclip > 0) {
      kill(FXclip, SIGTERM);
      waitpid(FXclip, nullptr, 0);
    }
    DemoOnXvfbTest::TearDown();
  }

  TDumpedControl Left(const std::string& Name) const { return Control(Name); }
  TDumpedControl Right(const std::string& Name) const { return ControlIn(FRightDump, Name); }
  // A point on empty space of the right demo's list, below its items.
  std::string RightListSpace() const {
    const TDumpedControl list = Right("ShellList");
    return Center(list, list.Width / 2, list.Height - 30);
  }
  void Shot(const std::string& Name) { KeepScreenshot("-window root", Name); }

  TTempFolder FLeft{"shell-left"}, FRight{"shell-right"};
  std::string FRightDump;
  pid_t FXclip = 0;
};

TEST_F(ShellExchangeX11Test, DragAndClipboardCarryFilesBetweenPrograms) {
  // A drag from the left list to empty space of the right one: the other program's folder takes
  // the file, moving it (one mount, no key held).
  const TDumpedControl file = Left("ShellList/" + kDragged);
  ASSERT_TRUE(file.Found && Right("ShellList").Found);
  Shell("xdotool mousemove " + Center(file, 12) + " mousedown 1 mousemove_relative 10 10 sleep 0.2 mousemove " +
        RightListSpace() + " sleep 0.5 mousemove_relative 3 3 sleep 0.5 mouseup 1");
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(FRight.Path() / kDragged); })) << "the drag carried nothing over";
  EXPECT_FALSE(fs::exists(FLeft.Path() / kDragged)) << "the drag copied instead of moving";
  EXPECT_TRUE(WaitUntil([&] { return Right("ShellList/" + kDragged).Found && !Left("ShellList/" + kDragged).Found; }))
      << "the lists do not show the move";
  Shot("shell-exchange-dragged.png");

  // The same with the right button: the other program's drop menu takes the keys, though the
  // keyboard focus stayed with the source; "c" picks "Copy here".
  const TDumpedControl right = Left("ShellList/right me.txt");
  ASSERT_TRUE(right.Found);
  Shell("xdotool mousemove " + Center(right, 12) + " mousedown 3 mousemove_relative 10 10 sleep 0.2 mousemove " +
        RightListSpace() + " sleep 0.5 mousemove_relative 3 3 sleep 0.5 mouseup 3");
  ASSERT_TRUE(WaitUntil([&] { return Right("Menu0").Focused; })) << "the drop menu is not in the right demo's dump";
  EXPECT_TRUE(WaitUntil([&] {
    for (int i = 0; Right("Menu0/" + std::to_string(i)).Found; ++i)
      if (Right("Menu0/" + std::to_string(i)).Text == "Copy here") return true;
    return false;
  })) << "the dumped menu offers no \"Copy here\"";
  Shot("shell-exchange-drop-menu.png");
  EXPECT_FALSE(fs::exists(FRight.Path() / "right me.txt")) << "the drop did not wait for the pick";
  Shell("xdotool key c");
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(FRight.Path() / "right me.txt"); }))
      << "the key went elsewhere: Copy here copied nothing";
  EXPECT_TRUE(WaitUntil([&] { return !Right("Menu0").Found; })) << "the drop menu stayed";
  EXPECT_TRUE(fs::exists(FLeft.Path() / "right me.txt")) << "a copy, not a move";

  // Ctrl+C in the left demo: xclip reads the URI list; Ctrl+V in the right one copies the file.
  Shell("xdotool mousemove " + Center(Left("ShellList/copy me.txt"), 12) + " click 1 sleep 0.3 key ctrl+c");
  const std::string uri = "file://" + FLeft.Path().string() + "/copy%20me.txt\r\n";
  EXPECT_TRUE(WaitUntil([&] { return Shell("xclip -o -selection clipboard -t text/uri-list") == uri; }))
      << Shell("xclip -o -selection clipboard -t text/uri-list");
  Shell("xdotool mousemove " + RightListSpace() + " click 1 sleep 0.3 key ctrl+v");
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(FRight.Path() / "copy me.txt"); })) << "the paste copied nothing";
  EXPECT_TRUE(fs::exists(FLeft.Path() / "copy me.txt"));
  EXPECT_TRUE(WaitUntil([&] { return Right("ShellList/copy me.txt").Found; }));
  Shot("shell-exchange-pasted.png");

  // A URI list xclip holds on the clipboard pastes into the right demo.
  const std::string list = (FRight.Path() / "list.txt").string();
  std::ofstream(list) << "file://" + FLeft.Path().string() + "/from%20xclip.txt\r\n";
  // In the foreground (-quiet), so that it is ours to stop; its chatter goes nowhere.
  const char* argv[] = {"xclip", "-quiet", "-i", "-selection", "clipboard", "-t", "text/uri-list", list.c_str(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const int failed = posix_spawnp(&FXclip, "xclip", &quiet, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&quiet);
  ASSERT_EQ(failed, 0);
  ASSERT_TRUE(WaitUntil([&] { return Shell("xclip -o -selection clipboard -t TARGETS").find("text/uri-list") != std::string::npos; }))
      << "xclip did not take the clipboard";
  Shell("xdotool mousemove " + RightListSpace() + " click 1 sleep 0.3 key ctrl+v");
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(FRight.Path() / "from xclip.txt"); })) << "xclip's list pasted nothing";
  EXPECT_TRUE(fs::exists(FLeft.Path() / "from xclip.txt"));
}

}  // namespace

// The user right-drags a file onto the other program's list, then changes their mind: a click on
// the desktop closes the drop menu doing nothing, and a key typed afterwards ("m", Move here's)
// picks nothing. The file stays where it was.
TEST_F(ShellExchangeX11Test, AClickOnTheDesktopClosesTheDropMenuOfAnotherProgramsDrag) {
  const TDumpedControl file = Left("ShellList/right me.txt");
  ASSERT_TRUE(file.Found);
  Shell("xdotool mousemove " + Center(file, 12) + " mousedown 3 mousemove_relative 10 10 sleep 0.2 mousemove " +
        RightListSpace() + " sleep 0.5 mousemove_relative 3 3 sleep 0.5 mouseup 3");
  ASSERT_TRUE(WaitUntil([&] { return Right("Menu0").Found; })) << "the right-button drop asked nothing";
  // Below both programs' windows lies the desktop.
  Shell("xdotool mousemove 1200 1000 click 1");
  EXPECT_TRUE(WaitUntil([&] { return !Right("Menu0").Found; })) << "the drop menu outlived a click on the desktop";
  Shot("shell-exchange-menu-dismissed.png");
  // No menu is left to take it; had one been, its pick would be done once it went.
  Shell("xdotool key m");
  EXPECT_TRUE(WaitUntil([&] { return !Right("Menu0").Found; }));
  EXPECT_TRUE(fs::exists(FLeft.Path() / "right me.txt")) << "the key typed after the click moved the file";
  EXPECT_FALSE(fs::exists(FRight.Path() / "right me.txt")) << "the dismissed drop did something";
}
