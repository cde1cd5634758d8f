/*
 * Turns a drag over a program into command lines. The paths gathered on entering decide the effect
 * shown while hovering; the drop gathers them afresh, has CommandsForFiles build the commands and
 * starts each through StartProgram. CreateProgramDropTarget makes a target only for a program that
 * takes files.
 */
#include "platform/shellns/ProgramDropTarget.h"

#include "platform/shellns/FolderDropTarget.h"
#include "platform/shellns/Programs.h"
#include "platform/shellns/ShlObj.h"
#include "platform/system/OsError.h"

namespace shellns {
namespace {

class TProgramDropTarget final : public TShellDropTarget {
public:
  explicit TProgramDropTarget(std::string Path) : FProgram(std::move(Path)) {}

  HRESULT DragEnter(IDataObject* Data, DWORD, TPoint, DWORD* Effect) override {
    if (Effect == nullptr) return E_INVALIDARG;
    FPaths = DraggedPaths(Data);
    *Effect = Choose(*Effect);
    return S_OK;
  }
  HRESULT DragOver(DWORD, TPoint, DWORD* Effect) override {
    if (Effect == nullptr) return E_INVALIDARG;
    *Effect = Choose(*Effect);
    return S_OK;
  }
  HRESULT DragLeave() override {
    FPaths.clear();
    return S_OK;
  }
  // The program starts with the files; one that cannot start fails the drop with its reason.
  HRESULT Drop(IDataObject* Data, DWORD, TPoint, DWORD* Effect) override {
    if (Effect == nullptr) return E_INVALIDARG;
    FPaths = DraggedPaths(Data);
    const DWORD effect = Choose(*Effect);
    const auto commands = CommandsForFiles(FProgram, FPaths);
    FPaths.clear();
    *Effect = DROPEFFECT_NONE;
    if (effect == DROPEFFECT_NONE || !commands) return S_OK;
    // An entry with %f gives one command per file. The first failure ends the loop, leaving
    // earlier programs running and the effect at none.
    for (const auto& command : *commands)
      if (const int failed = StartProgram(command); failed != 0) return HResultFromWin32(Win32ErrorFromErrno(failed));
    *Effect = effect;
    return S_OK;
  }

private:
  ~TProgramDropTarget() override = default;

  // Copy is the only effect offered, so a source allowing just a move gets none, as does a drag
  // without paths.
  DWORD Choose(DWORD Allowed) const {
    return !FPaths.empty() && (Allowed & DROPEFFECT_COPY) != 0 ? DWORD(DROPEFFECT_COPY) : DWORD(DROPEFFECT_NONE);
  }

  std::string FProgram;
  std::vector<std::string> FPaths;
};

}  // namespace

IDropTarget* CreateProgramDropTarget(const std::string& Path) {
  // A program taking files at all: the entry is asked with a stand-in path.
  if (!CommandsForFiles(Path, {Path})) return nullptr;
  return new TProgramDropTarget(Path);
}

}  // namespace shellns
