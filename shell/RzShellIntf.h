#pragma once
// The shell interfaces as the shell controls call them. The namespace's own interfaces keep the
// COM slot order, so they are used under these names directly; holders count references by
// hand (_AddRef, _Release), nothing counts them automatically.

#include "platform/controls/ActiveX.h"
#include "platform/shellns/ShlObj.h"

// A context menu that serves the menu messages of its own owner-drawn items.
struct IContextMenu2 : IContextMenu {
  static constexpr TGUID IID{0x000214F4, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  virtual HRESULT HandleMenuMsg(Cardinal Msg, WPARAM WParam, LPARAM LParam) = 0;

protected:
  ~IContextMenu2() = default;
};

using IUnknown_NRC = IUnknown;
using IMalloc_NRC = IMalloc;
using IShellDetails_NRC = IShellDetails;
using IContextMenu_NRC = IContextMenu;
using IContextMenu2_NRC = IContextMenu2;
using IEnumIDList_NRC = IEnumIDList;
using IShellFolder_NRC = IShellFolder;
using IShellFolder2_NRC = IShellFolder2;
using IEnumFormatEtc_NRC = IEnumFORMATETC;
using IDataObject_NRC = IDataObject;
using IDropTarget_NRC = IDropTarget;

using TStrRet = STRRET;
using TShColInfo = SHELLDETAILS;
using TCMInvokeCommandInfo = CMINVOKECOMMANDINFO;
