/*
 * Checks how documents are handed to external programs, how libraries are loaded, how COM start-up
 * is counted and how the error mode is kept. The first shell test swaps in a recording launcher to
 * see the exact arguments; the second runs a real script found through PATH. Launcher, PATH, COM
 * count and error mode outlive a single test, so each test puts back what it changed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/classes/SystemServices.h"
#include "platform/system/Clock.h"
#include "platform/system/OsError.h"
#include "tests/platform/Waiting.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/system_services_XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path); }
  // Creates the file as well as naming it, since ShellExecute reports a missing file as an error.
  // The temporary stream closes at the end of its statement, so the content is written before the
  // path is returned.
  String File(const char* name, const char* content = "x") const {
    std::ofstream(path / name) << content;
    return UTF8ToString((path / name).string());
  }
};

// The handle is really a number: above 32 means success, anything else is an error code.
NativeInt Code(HINSTANCE h) { return reinterpret_cast<NativeInt>(h); }

}  // namespace

TEST(ShellExecute, VerbsChooseTheProgramAndFailuresGiveCodes) {
  TempDir dir;
  std::vector<std::vector<std::string>> launched;
  std::vector<std::string> directories;
  bool launcherWorks = true;
  // Records the call and starts nothing. It captures locals by reference, so it must be removed
  // before the test ends.
  SetShellLauncher([&](const std::vector<std::string>& argv, const std::string& directory) {
    launched.push_back(argv);
    directories.push_back(directory);
    return launcherWorks;
  });
  const String pdf = dir.File("report.PDF"), text = dir.File("data.txt"), sheet = dir.File("data.xls");
  const std::string pdf8 = UTF8Encode(pdf), text8 = UTF8Encode(text), sheet8 = UTF8Encode(sheet);
  const String folder = UTF8ToString(dir.path.string());
  // A null verb acts as "open". "Print" and "report.PDF" show that the case of verb and extension
  // does not matter, and the spreadsheet shows that the extension picks the printing program.
  struct Case {
    const Char* verb;
    String file;
    std::vector<std::string> argv;
  } cases[] = {
      {u"open", sheet, {"xdg-open", sheet8}},
      {nullptr, pdf, {"xdg-open", pdf8}},
      {u"print", pdf, {"lp", pdf8}},
      {u"Print", text, {"lp", text8}},
      {u"print", sheet, {"soffice", "--headless", "-p", sheet8}},
  };
  for (const Case& c : cases) {
    launched.clear();
    EXPECT_GT(Code(ShellExecute(nullptr, c.verb, c.file.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL)), 32);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], c.argv);
    EXPECT_EQ(directories.back(), dir.path.string());
  }
  // Emptied so that the check below proves neither failing call reached the launcher.
  launched.clear();
  const String missing = folder + u"/missing.pdf";
  EXPECT_EQ(Code(ShellExecute(nullptr, u"open", missing.c_str(), nullptr, nullptr, 1)), SE_ERR_FNF);
  EXPECT_EQ(Code(ShellExecute(nullptr, u"explore", pdf.c_str(), nullptr, nullptr, 1)), SE_ERR_NOASSOC);
  EXPECT_TRUE(launched.empty());
  launcherWorks = false;  // the program is not installed
  EXPECT_EQ(Code(ShellExecute(nullptr, u"print", sheet.c_str(), nullptr, nullptr, 1)), SE_ERR_NOASSOC);
  SetShellLauncher(nullptr);
}

TEST(ShellExecute, TheRealLauncherRunsTheProgramFromPathInTheDirectory) {
  TempDir dir;
  const fs::path marker = dir.path / "marker";
  {
    // The inner scope closes the stream, so the script is complete before it is run.
    std::ofstream script(dir.path / "xdg-open");
    // Writes to a temporary name and then renames it, so the marker never appears half written. mv
    // needs its full path because PATH will hold just the test directory.
    script << "#!/bin/sh\necho \"$(pwd) $1\" > '" << marker.string() << ".tmp'\n/bin/mv '" << marker.string()
           << ".tmp' '" << marker.string() << "'\n";
  }
  fs::permissions(dir.path / "xdg-open", fs::perms::owner_all);
  const String file = dir.File("chart.png");
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", dir.path.c_str(), 1);
  const String folder = UTF8ToString(dir.path.string());
  const NativeInt opened = Code(ShellExecute(nullptr, u"open", file.c_str(), nullptr, folder.c_str(), 1));
  // No lp on this PATH: printing a PDF cannot start.
  const String pdf = dir.File("a.pdf");
  const NativeInt printed = Code(ShellExecute(nullptr, u"print", pdf.c_str(), nullptr, nullptr, 1));
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_GT(opened, 32);
  EXPECT_EQ(printed, SE_ERR_NOASSOC);
  // ShellExecute does not wait for the program to finish, so the marker may turn up later.
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(marker); })) << "the launcher never ran";
  std::ifstream in(marker);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, dir.path.string() + " " + UTF8Encode(file));
}

TEST(SystemServices, LibraryExportsByName) {
  HMODULE lib = LoadLibrary(u"libm.so.6");
  ASSERT_NE(lib, nullptr);
  auto cosine = reinterpret_cast<double (*)(double)>(GetProcAddress(lib, "cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(GetProcAddress(lib, "OPCNoSuchExport"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_TRUE(FreeLibrary(lib));
  EXPECT_EQ(LoadLibrary(u"/nonexistent/OpcClient2.so"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(SystemServices, ComStartUpIsCountedPerThread) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // S_FALSE shows that both start-up functions share one count on this thread, which is now 2.
  EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
  HRESULT onOtherThread = -1;
  std::thread([&] {
    onOtherThread = CoInitialize(nullptr);
    CoUninitialize();
  }).join();
  EXPECT_EQ(onOtherThread, S_OK);
  // The count goes from 2 to 1, the next CoInitialize makes it 2 again, and the two calls after
  // that bring it to 0.
  OleUninitialize();
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);  // one still outstanding
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoInitialize(nullptr), S_OK);  // balanced: starts afresh
  CoUninitialize();
}

TEST(SystemServices, ErrorModeIsStoredAndRestored) {
  const UINT old = SetErrorMode(SEM_FAILCRITICALERRORS);
  // Each call returns the mode set by the one before, so the results verify the stored values and
  // the last call restores the original.
  EXPECT_EQ(SetErrorMode(old | SEM_FAILCRITICALERRORS), SEM_FAILCRITICALERRORS);
  EXPECT_EQ(SetErrorMode(old), old | SEM_FAILCRITICALERRORS);
}
