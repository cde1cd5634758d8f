// Shortcuts (symbolic links), drive validation and the device-change handler.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/Waiting.h"
#include "platform/shellns/ShellTestSupport.h"
#include "platform/system/Exceptions.h"
#include "shell/RzShellUtils.h"

namespace {

namespace fs = std::filesystem;

// Both shortcut tests build their files and links below this fixture's own home folder, and At
// turns a name relative to it into the full path that the results are compared with.
class ShellShortcuts : public TShellLeakCheck {
protected:
  TFixtureHome FHome;
  std::string At(const std::string& Name) const { return FHome.Path() + "/" + Name; }
};

TEST_F(ShellShortcuts, ResolvesAbsoluteAndRelativeLinksToTheTargetAndItsList) {
  FHome.MakeFolder("docs");
  std::ofstream(At("docs/report one.txt")) << "12345";
  fs::create_symlink(At("docs/report one.txt"), At("absolute"));
  // The link stores this text as given, so it has to be resolved from the folder holding the link,
  // not from the process's current directory.
  fs::create_symlink("docs/report one.txt", At("relative"));
  fs::create_symlink("docs", At("folder"));
  // Relative targets with ".." steps, one of them below a linked folder: the system's path.
  FHome.MakeFolder("d1");
  FHome.MakeFolder("d2");
  // From d1 the stored "../d2" steps up to the home folder and down into d2. The "folder/up" case
  // reaches docs through a link first and takes the same step from there.
  fs::create_symlink("../d2", At("d1/up"));
  fs::create_symlink("../d2", At("docs/up"));
  struct Case {
    const char* Link;
    std::string Target;
    DWORD Attributes;
  } cases[] = {{"absolute", At("docs/report one.txt"), 0x80},
               {"relative", At("docs/report one.txt"), 0x80},
               {"folder", At("docs"), 0x10},
               {"d1/up", At("d2"), 0x10},
               {"folder/up", At("d2"), 0x10}};
  for (const Case& c : cases) {
    TLinkData data;
    // A failure ends the test here, because the checks below read fields that are filled in only
    // on success.
    ASSERT_EQ(ResolveShortcut(UTF8ToString(At(c.Link)), data, true), S_OK) << c.Link;
    EXPECT_EQ(UTF8Encode(data.pathName), c.Target) << c.Link;
    EXPECT_EQ(data.w32fd.dwFileAttributes, c.Attributes) << c.Link;
    // The working folder is the parent of the target, not of the link: "absolute" lies in the home
    // folder but gives docs.
    EXPECT_EQ(UTF8Encode(data.workingDir), fs::path(c.Target).parent_path().string()) << c.Link;
    EXPECT_EQ(data.options, (TLinkDataOptions{ldoUseDesc, ldoUseArgs, ldoUseIcon, ldoUseWorkDir, ldoUseHotKey,
                                               ldoUseShowCmd}));
    ASSERT_NE(data.idList, nullptr);
    EXPECT_EQ(UTF8Encode(PidlToPath(data.idList)), c.Target) << c.Link;
    // The caller owns the returned list. Each pass has a fresh record, so the list must be freed
    // before the pass ends.
    ShellMemFree(data.idList);
  }
  TLinkData data;
  // With false as the last argument no item list is made, so there is nothing to free afterwards.
  ASSERT_EQ(ResolveShortcut(UTF8ToString(At("absolute")), data, false), S_OK);
  EXPECT_EQ(data.idList, nullptr);
  EXPECT_EQ(data.w32fd.nFileSize, 5u);
  EXPECT_EQ(data.w32fd.cFileName, u"report one.txt");
}

TEST_F(ShellShortcuts, FailuresLeaveTheRecordAlone) {
  std::ofstream(At("plain.txt")) << "x";
  fs::create_symlink(At("gone.txt"), At("dangling"));
  // Three different failures: a file that is no link, a link whose target is gone, and a name that
  // does not exist.
  for (const char* name : {"plain.txt", "dangling", "missing"}) {
    TLinkData data;
    // A marker value, so that a partial write before the failure would show.
    data.pathName = u"untouched";
    EXPECT_TRUE(Failed(ResolveShortcut(UTF8ToString(At(name)), data, true))) << name;
    EXPECT_EQ(data.pathName, u"untouched") << name;
    EXPECT_EQ(data.idList, nullptr) << name;
  }
}

TEST_F(ShellShortcuts, DriveValidationAsksTheComputerFolderUnlessHeld) {
  // The count is compared with its starting value, since earlier validations in the same process
  // may have raised it.
  const Integer before = ShellFolderValidations();
  ValidateDrives();
  EXPECT_EQ(ShellFolderValidations(), before + 1);
  // Holds nest: the folder is asked again only once every hold is let go.
  DisableDriveValidation();
  DisableDriveValidation();
  ValidateDrives();
  EnableDriveValidation();
  ValidateDrives();
  EXPECT_EQ(ShellFolderValidations(), before + 1);
  EnableDriveValidation();
  ValidateDrives();
  EXPECT_EQ(ShellFolderValidations(), before + 2);
  EXPECT_TRUE(IsNetworkDriveConnected(u'Z'));
}

// Each event keeps a pointer to its recorder and its own copy of the name, so the recorder must be
// alive whenever the event runs. Name "a" and WParam 7 are recorded as "a:7".
struct TRecorder {
  std::vector<std::string> Calls;
  std::function<void(TRzDeviceChangeHandler*, TMessage&)> Event(const std::string& Name) {
    return [this, Name](TRzDeviceChangeHandler*, TMessage& Message) {
      Calls.push_back(Name + ":" + std::to_string(Message.WParam));
    };
  }
};

TEST(ShellDeviceChange, EachBroadcastGivesOnePassAfterItReturned) {
  TRzDeviceChangeHandler handler;
  TRecorder recorder;
  handler.Add(&recorder, 1, recorder.Event("a"));
  // Placed between the two recording events to show that an exception in one does not keep the
  // next from running.
  handler.Add(&recorder, 2, [](TRzDeviceChangeHandler*, TMessage&) { throw Exception(u"one event failed"); });
  handler.Add(&recorder, 3, recorder.Event("b"));
  handler.Remove(&recorder, 9);  // never added: nothing happens
  std::vector<std::string> handled;
  SetLoopExceptionHandler([&](TObject*) { handled.push_back("caught"); });
  SendMessage(handler.Window(), WM_DEVICECHANGE, 7, 0);
  SendMessage(handler.Window(), WM_DEVICECHANGE, 8, 0);
  EXPECT_TRUE(recorder.Calls.empty()) << "the events ran inside the broadcast";
  ProcessMessages();
  // The lambda refers to the local vector, so it is taken out before that vector goes away.
  SetLoopExceptionHandler(nullptr);
  EXPECT_EQ(recorder.Calls, (std::vector<std::string>{"a:7", "b:7", "a:8", "b:8"}));
  // The throwing event runs once in each of the two passes.
  EXPECT_EQ(handled.size(), 2u);

  recorder.Calls.clear();
  handler.Remove(&recorder, 2);
  handler.Remove(&recorder, 1);
  handler.SetActive(false);
  SendMessage(handler.Window(), WM_DEVICECHANGE, 7, 0);
  ProcessMessages();
  EXPECT_TRUE(recorder.Calls.empty());
  handler.SetActive(true);
  SendMessage(handler.Window(), WM_DEVICECHANGE, 7, 0);
  ProcessMessages();
  // A single entry shows that the message sent while inactive was dropped, not held back until
  // reactivation.
  EXPECT_EQ(recorder.Calls, (std::vector<std::string>{"b:7"}));
}

// A mount in a private mount namespace (a child process, so the test's own mounts stay as
// they are) must reach the events as a device change.
TEST(ShellDeviceChange, AMountReachesTheEvents) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  TTempFolder point("shell-mount");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The new namespace starts as a copy whose mounts may still propagate to the parent's. Making
    // them private recursively stops that, so it must come before the mount below.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(2);
    TRzDeviceChangeHandler handler;
    bool changed = false;
    handler.Add(&handler, 0, [&](TRzDeviceChangeHandler*, TMessage& Message) {
      changed = Message.Msg == WM_DEVICECHANGE && Message.WParam == DBT_DEVICEARRIVAL;
    });
    // A source under /dev makes it a mount the Computer folder shows, which is what is announced.
    if (mount("/dev/fg-shell-mount-test", point.Path().c_str(), "tmpfs", 0, "size=64k") != 0) _exit(2);
    bool seen = ServeUntil([&] { return changed; });
    umount(point.Path().c_str());
    // _exit skips the test runner's exit handlers and the destructors copied by fork, including
    // the one for the parent's temporary folder. Status 0 means the event came, 1 that it did not,
    // and 2 that the setup was not possible.
    _exit(seen ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status has a meaning only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no private mount namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the mount brought no device change";
}

}  // namespace
