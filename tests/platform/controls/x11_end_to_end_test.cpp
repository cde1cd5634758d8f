// The controls demo on a private Xvfb server, driven like a user would: real clicks and typing
// with xdotool, the clipboard read back with xclip, the controls' state read from the control dump.
// A screenshot of the demo is kept next to the test program (controls-demo.png).

#include <fstream>
#include <sstream>

#include "tests/platform/controls/X11TestSupport.h"

// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>

namespace {

// One control's line of the dump.
struct TDumpedControl {
  std::string Text;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Found = false;
};

std::string JsonField(const std::string& line, const std::string& key) {
  const std::string quoted = "\"" + key + "\":";
  std::size_t at = line.find(quoted);
  if (at == std::string::npos) return {};
  at += quoted.size();
  if (line[at] != '"') return line.substr(at, line.find_first_of(",}", at) - at);
  std::string value;
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] == '\\' && at + 1 < line.size()) {
      const char escaped = line[++at];
      value += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
    } else {
      value += line[at];
    }
  }
  return value;
}

TDumpedControl FindInDump(const std::string& path, const std::string& name) {
  std::ifstream file(path);
  std::string line;
  TDumpedControl control;
  while (std::getline(file, line))
    if (JsonField(line, "name") == name) {
      control.Text = JsonField(line, "text");
      control.Left = std::atoi(JsonField(line, "left").c_str());
      control.Top = std::atoi(JsonField(line, "top").c_str());
      control.Width = std::atoi(JsonField(line, "width").c_str());
      control.Height = std::atoi(JsonField(line, "height").c_str());
      control.Found = true;
    }
  return control;
}

// The folder of this test program, where build artefacts go; the demo lies in ../tools.
std::string ProgramFolder() {
  char self[4096] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string path = n > 0 ? std::string(self, std::size_t(n)) : std::string();
  return path.substr(0, path.rfind('/'));
}

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds timeout = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

std::string Shell(const std::string& command) { return CommandOutput(command + " 2>/dev/null"); }

std::string Center(const TDumpedControl& c, int dx = -1, int dy = -1) {
  const int x = dx < 0 ? c.Left + c.Width / 2 : c.Left + dx;
  const int y = dy < 0 ? c.Top + c.Height / 2 : c.Top + dy;
  return std::to_string(x) + " " + std::to_string(y);
}

// Whether a popup (an override-redirect window: the combo's list) is on screen.
bool PopupShown() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  bool shown = false;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && attributes.override_redirect &&
          attributes.map_state == IsViewable)
        shown = true;
    }
    XFree(children);
  }
  XCloseDisplay(display);
  return shown;
}

class X11EndToEndTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* tool : {"xdotool", "xclip"})
      if (!ProgramInstalled(tool)) GTEST_SKIP() << tool << " is not installed";
    if (!TXvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    std::string whyNot;
    ASSERT_TRUE(FServer.Start(whyNot)) << whyNot;
    FDemo = ProgramFolder() + "/../tools/controls-demo";
    ASSERT_EQ(access(FDemo.c_str(), X_OK), 0) << FDemo << " is missing: build controls-demo first";
    FDump = testing::TempDir() + "controls-demo-dump." + std::to_string(getpid()) + ".jsonl";
    std::remove(FDump.c_str());
    // The demo runs on the X server, whatever the tests' own window system is.
    unsetenv("FG_WINDOW_SYSTEM");
    setenv("FG_CONTROL_DUMP", FDump.c_str(), 1);
    // The demo is sanitized too; its leak check at exit knows the font libraries' caches.
    const std::string source = __FILE__;
    const std::string suppressions = source.substr(0, source.rfind("tests/platform/")) + "tests/lsan.supp";
    setenv("LSAN_OPTIONS", ("suppressions=" + suppressions).c_str(), 0);
    const char* argv[] = {FDemo.c_str(), nullptr};
    ASSERT_EQ(posix_spawn(&FDemoPid, FDemo.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    unsetenv("FG_CONTROL_DUMP");
    setenv("FG_WINDOW_SYSTEM", "headless", 1);
  }

  void TearDown() override {
    if (FDemoPid > 0) {
      kill(FDemoPid, SIGTERM);
      waitpid(FDemoPid, nullptr, 0);
    }
    FServer.Stop();
    std::remove(FDump.c_str());
  }

  TDumpedControl Control(const std::string& name) { return FindInDump(FDump, name); }

  TXvfb FServer;
  std::string FDemo, FDump;
  pid_t FDemoPid = 0;
};

TEST_F(X11EndToEndTest, TypingCopyingAndPickingFromTheComboWithRealInput) {
  ASSERT_TRUE(WaitFor([&] { return Control("ScrollBar1").Found; })) << "the demo wrote no dump";
  const TDumpedControl edit = Control("Edit1");
  ASSERT_GT(edit.Width, 0);

  const std::string screenshot = ProgramFolder() + "/controls-demo.png";
  if (ProgramInstalled("import")) {
    std::remove(screenshot.c_str());
    Shell("import -window root " + screenshot);
    EXPECT_EQ(Shell("identify -format '%w %h' " + screenshot), "1280 1024");
  }

  Shell("xdotool mousemove " + Center(edit) + " click 1");
  Shell("xdotool type --delay 40 'Hello '");
  Shell("xdotool type --delay 120 '测试'");
  EXPECT_TRUE(WaitFor([&] { return Control("Edit1").Text == "Hello 测试"; })) << Control("Edit1").Text;

  Shell("xdotool key --delay 40 ctrl+a ctrl+c");
  EXPECT_TRUE(WaitFor([&] { return Shell("xclip -o -selection clipboard") == "Hello 测试"; }))
      << Shell("xclip -o -selection clipboard");

  const TDumpedControl combo = Control("ComboBox1");
  ASSERT_EQ(combo.Text, "beta");
  Shell("xdotool mousemove " + Center(combo, combo.Width - 8) + " click 1");
  ASSERT_TRUE(WaitFor([] { return PopupShown(); })) << "the drop-down list did not open";
  // The list opens below the combo; its first item is a few pixels down.
  Shell("xdotool mousemove " + Center(combo, 20, combo.Height + 8) + " click 1");
  EXPECT_TRUE(WaitFor([&] { return Control("ComboBox1").Text == "alpha"; })) << Control("ComboBox1").Text;

  // Closing the window as a window manager would ends the program cleanly, its leak check included.
  const Window form = std::strtoul(Shell("xdotool search --name 'Controls demo'").c_str(), nullptr, 10);
  ASSERT_NE(form, 0u);
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = form;
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
  XSendEvent(display, form, False, 0, &close);
  XCloseDisplay(display);
  int status = -1;
  EXPECT_TRUE(WaitFor([&] { return waitpid(FDemoPid, &status, WNOHANG) == FDemoPid; }));
  FDemoPid = 0;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
