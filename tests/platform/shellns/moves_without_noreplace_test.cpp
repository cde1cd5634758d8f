// Renaming, pasting and trashing on file systems whose rename cannot refuse a taken name by itself
// (NFS, most FUSE file systems) and on those that make no hard links either (vfat, many FUSE
// ones): folders and files still move through the user's own commands, and a taken name still
// refuses the move with a clear box, the item there left as it was. Each case runs in a child
// process whose seccomp filter refuses what such a file system refuses.

#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/controls/Dialogs.h"
#include "platform/controls/Forms.h"
#include "platform/shellns/ContextMenu.h"
#include "platform/shellns/Failures.h"
#include "platform/shellns/ItemMoves.h"
#include "platform/shellns/NamespaceHelpers.h"
#include "platform/Unprivileged.h"
#include "platform/system/OsError.h"

namespace {

namespace fs = std::filesystem;

enum TFileSystem { fsRenameTakesNoFlags, fsNoLinksEither };

const char* NameOf(TFileSystem Fs) {
  return Fs == fsRenameTakesNoFlags ? "rename takes no flags" : "rename takes no flags, no hard links";
}

#if defined(__x86_64__)
constexpr __u32 kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr __u32 kArch = AUDIT_ARCH_AARCH64;
#else
#error "the filter below needs this machine's audit architecture"
#endif

// From here on renameat2 with any flag fails with EINVAL, as on a file system that has no rename
// of its own that can refuse; with fsNoLinksEither link and linkat fail with EPERM, as on vfat.
// 0, or the errno of the refusal to install the filter.
int RefuseAsTheFileSystemDoes(TFileSystem Fs) {
#ifdef __NR_link
  constexpr __u32 kLink = __NR_link;
#else
  constexpr __u32 kLink = __NR_linkat;
#endif
  // The low half of the 64-bit argument: the flags are an unsigned int.
  constexpr __u32 kFlags = offsetof(seccomp_data, args[4]) + (std::endian::native == std::endian::big ? 4 : 0);
  const __u32 onLink = Fs == fsNoLinksEither ? SECCOMP_RET_ERRNO | EPERM : SECCOMP_RET_ALLOW;
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kLink, 6, 0),             // → onLink
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 5, 0),       // → onLink
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 3),    // else → allow
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kFlags),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 1, 0),                 // no flags → allow
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, onLink),
  };
  const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return errno;
  if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) return errno;
  return 0;
}

// What the user got: the command's result and the boxes shown, one text a line.
struct TOutcome {
  HRESULT Result = S_OK;
  std::string Boxes;
};

// Runs Command in a child process on such a file system, with a form to own the boxes it shows.
// "" and the outcome, or why the child gave none.
std::string RunOn(TFileSystem Fs, const std::function<HRESULT(HWND Owner)>& Command, TOutcome& Outcome) {
  int channel[2];
  if (pipe(channel) != 0) return std::string("no pipe: ") + std::strerror(errno);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return std::string("no child: ") + std::strerror(errno);
  if (child == 0) {
    close(channel[0]);
    std::string report;
    int status = 0;
    if (const int refused = RefuseAsTheFileSystemDoes(Fs); refused != 0) {
      report = std::string("the seccomp filter was refused: ") + std::strerror(refused);
      status = 2;
    } else {
      try {
        ResetMessageBoxScript();
        TForm owner(nullptr);
        char result[16];
        std::snprintf(result, sizeof result, "%08X\n", static_cast<unsigned>(Command(owner.Handle())));
        report = result;
        for (const TShownMessageBox& box : ShownMessageBoxes()) report += UTF8Encode(box.Text) + "\n";
      } catch (const std::exception& e) {
        report = std::string("the command threw: ") + e.what();
        status = 3;
      } catch (...) {
        report = "the command threw";
        status = 3;
      }
    }
    for (std::size_t at = 0; at < report.size();) {
      const ssize_t written = write(channel[1], report.data() + at, report.size() - at);
      if (written <= 0) break;
      at += static_cast<std::size_t>(written);
    }
    _exit(status);  // neither the parent's exit handlers nor its leak check are the child's
  }
  close(channel[1]);
  std::string report;
  char chunk[4096];
  for (ssize_t got; (got = read(channel[0], chunk, sizeof chunk)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    report.append(chunk, static_cast<std::size_t>(got));
  }
  close(channel[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  if (!WIFEXITED(status)) return "the child ended by signal " + std::to_string(WTERMSIG(status)) + ": " + report;
  if (WEXITSTATUS(status) != 0) return report;
  Outcome.Result = static_cast<HRESULT>(std::stoul(report.substr(0, 8), nullptr, 16));
  Outcome.Boxes = report.substr(report.find('\n') + 1);
  return "";
}

// A command of the items' context menu, as the shell tree and list invoke it.
HRESULT Invoke(const std::string& Path, const char* Verb, HWND Owner) {
  IContextMenu* menu = shellns::CreateItemContextMenu({Path});
  CMINVOKECOMMANDINFO info;
  info.hwnd = Owner;
  info.lpVerb = Verb;
  const HRESULT result = menu->InvokeCommand(&info);
  menu->_Release();
  return result;
}

// F2 in the shell tree or list: the folder's SetNameOf.
HRESULT Rename(const std::string& Folder, const std::string& Name, const std::string& NewName, HWND Owner) {
  TFolderRef folder = BindPath(Folder);
  if (folder.Folder == nullptr) return E_FAIL;
  TOwnedList item;
  if (const HRESULT parsed = Parse(folder.Folder, Name, item); Failed(parsed)) return parsed;
  return folder->SetNameOf(Owner, item, UTF8ToString(NewName).c_str(), SHGDN_INFOLDER, nullptr);
}

// Cut, then Paste on the folder To.
HRESULT CutAndPaste(const std::string& Path, const std::string& To, HWND Owner) {
  if (const HRESULT cut = Invoke(Path, "cut", Owner); cut != S_OK) return cut;
  return Invoke(To, "paste", Owner);
}

enum TCommand { cmRename, cmPaste, cmTrash };

std::string Read(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(MovesWithoutNoReplace, FoldersAndFilesMoveAndATakenNameStillRefuses) {
  const struct {
    TCommand Command;
    const char* Name;
  } commands[] = {{cmRename, "F2 rename"}, {cmPaste, "cut and paste"}, {cmTrash, "delete to the trash"}};
  for (TFileSystem fileSystem : {fsRenameTakesNoFlags, fsNoLinksEither})
    for (const auto& command : commands)
      for (bool folder : {true, false})
        for (bool taken : {false, true}) {
          if (command.Command == cmTrash && taken) continue;  // the trash finds a free name of its own
          SCOPED_TRACE(std::string(NameOf(fileSystem)) + ", " + command.Name + " of a " + (folder ? "folder" : "file") +
                       (taken ? " to a taken name" : ""));
          TFixtureHome home;
          const fs::path from = fs::path(home.Path()) / "from", to = fs::path(home.Path()) / "to";
          fs::create_directories(from);
          fs::create_directories(to);
          const std::string name = folder ? "dirA" : "a.txt";
          const fs::path source = from / name;
          if (folder) {
            fs::create_directory(source);
            std::ofstream(source / "inner.txt") << "moved";
          } else {
            std::ofstream(source) << "moved";
          }
          const fs::path target = command.Command == cmRename ? from / (folder ? "dirB" : "b.txt")
                                  : command.Command == cmPaste ? to / name
                                                               : fs::path(home.Path()) / ".local/share/Trash/files" / name;
          // What a taken name holds: a file, or for a folder the one thing a plain rename would replace.
          if (taken && folder) fs::create_directory(target);
          if (taken && !folder) std::ofstream(target) << "kept";

          TOutcome outcome;
          const std::string failed = RunOn(fileSystem, [&](HWND Owner) {
            switch (command.Command) {
              case cmRename: return Rename(from, name, target.filename(), Owner);
              case cmPaste: return CutAndPaste(source, to, Owner);
              case cmTrash: return Invoke(source, "delete", Owner);
            }
            return E_FAIL;
          }, outcome);
          ASSERT_EQ(failed, "");

          if (taken) {
            EXPECT_EQ(outcome.Result, HResultFromWin32(ERROR_ALREADY_EXISTS)) << outcome.Boxes;
            EXPECT_NE(outcome.Boxes.find("already in the folder"), std::string::npos) << outcome.Boxes;
            EXPECT_EQ(Read(folder ? source / "inner.txt" : source), "moved") << "the item stays where it was";
            if (folder) {
              EXPECT_TRUE(fs::is_empty(target)) << "the folder at the taken name is left as it was";
            } else {
              EXPECT_EQ(Read(target), "kept") << "the file at the taken name is left as it was";
            }
          } else {
            EXPECT_EQ(outcome.Result, S_OK) << outcome.Boxes;
            EXPECT_EQ(outcome.Boxes, "");
            EXPECT_FALSE(fs::exists(fs::symlink_status(source)));
            EXPECT_EQ(Read(folder ? target / "inner.txt" : target), "moved");
            if (command.Command == cmTrash) {
              EXPECT_TRUE(fs::exists(fs::path(home.Path()) / ".local/share/Trash/info" / (name + ".trashinfo")));
            }
          }
        }
}

// A file whose folder keeps its items (no write permission) cannot leave it: the move is refused
// as the kernel's own rename refuses it, not done as a copy that leaves the item where it was.
TEST(MovesWithoutNoReplace, AFileWhoseFolderKeepsItsItemsIsRefusedAndNotCopied) {
  for (TFileSystem fileSystem : {fsRenameTakesNoFlags, fsNoLinksEither})
    for (TCommand command : {cmPaste, cmTrash}) {
      SCOPED_TRACE(std::string(NameOf(fileSystem)) + (command == cmPaste ? ", cut and paste" : ", delete to the trash"));
      TFixtureHome home;
      const fs::path from = fs::path(home.Path()) / "from", to = fs::path(home.Path()) / "to";
      const fs::path trash = fs::path(home.Path()) / ".local/share/Trash";
      fs::create_directories(from);
      fs::create_directories(to);
      fs::create_directories(trash / "files");
      fs::create_directories(trash / "info");
      std::ofstream(from / "a.txt") << "stays";
      fs::permissions(from, fs::perms::owner_read | fs::perms::owner_exec);
      TOutcome outcome;
      const std::string failed = RunOn(fileSystem, [&](HWND Owner) {
        TUnprivileged user({home.Path()});
        if (!user.WhyNot().empty()) throw std::runtime_error(user.WhyNot());
        return command == cmPaste ? CutAndPaste(from / "a.txt", to, Owner) : Invoke(from / "a.txt", "delete", Owner);
      }, outcome);
      fs::permissions(from, fs::perms::owner_all);
      ASSERT_EQ(failed, "");
      EXPECT_EQ(outcome.Result, shellns::FromErrno(EACCES)) << outcome.Boxes;
      EXPECT_NE(outcome.Boxes.find("a.txt"), std::string::npos) << outcome.Boxes;
      EXPECT_EQ(Read(from / "a.txt"), "stays");
      EXPECT_TRUE(fs::is_empty(to)) << "no second name is left behind";
      EXPECT_TRUE(fs::is_empty(trash / "files")) << "no second name is left behind";
      EXPECT_TRUE(fs::is_empty(trash / "info")) << "no record of an item not in the trash";
    }
}

// The refusal that renameat2 gives a folder moved into itself is the one its flags are refused
// with: it must still refuse, and not be taken for a file system that cannot refuse.
TEST(MovesWithoutNoReplace, AFolderMovedIntoItselfIsStillRefused) {
  for (TFileSystem fileSystem : {fsRenameTakesNoFlags, fsNoLinksEither}) {
    SCOPED_TRACE(NameOf(fileSystem));
    TTempFolder temp("moves-into-itself");
    const fs::path folder = temp.Path() / "dirA";
    fs::create_directories(folder / "inner");
    TOutcome outcome;
    ASSERT_EQ(RunOn(fileSystem, [&](HWND) {
      return shellns::FromError(shellns::MoveItem(folder, folder / "inner/dirA"));
    }, outcome), "");
    EXPECT_EQ(outcome.Result, shellns::FromErrno(EINVAL)) << outcome.Boxes;
    EXPECT_TRUE(fs::is_directory(folder / "inner"));
    EXPECT_FALSE(fs::exists(folder / "inner/dirA"));
  }
}

}  // namespace
