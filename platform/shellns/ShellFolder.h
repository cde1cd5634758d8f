#pragma once
// The one folder class of the namespace: the desktop, Computer, the empty virtual folders, or a
// folder of the file system. Which it is decides what it lists and how it names its children;
// what a child is and where it lives is read from the child's own bytes (ShellItem.h).

#include <optional>
#include <string>
#include <vector>

#include "platform/shellns/RefCounted.h"
#include "platform/shellns/ShellItem.h"

namespace shellns {

enum TFolderKind { fkDesktop, fkComputer, fkNetwork, fkTrash, fkFileSystem };

class TShellFolder final : public TRefCounted, public IShellFolder2, public IShellDetails {
public:
  // The file-system folder of a desktop is the user's desktop folder.
  static TShellFolder* CreateDesktop();
  TShellFolder(TFolderKind Kind, std::string Path);

  TFolderKind Kind() const { return FKind; }
  const std::string& Path() const { return FPath; }
  // The folder a child item opens as (a new reference), or nullptr for an item that is no folder.
  TShellFolder* ChildFolder(const TItemRecord& Child) const;
  // The file-system path of a child; nullopt for the virtual items.
  std::optional<std::string> ChildPath(const TItemRecord& Child) const;

  HRESULT QueryInterface(const TGUID& iid, void** obj) override;
  SHELLNS_REFCOUNTED_UNKNOWN()

  HRESULT ParseDisplayName(HWND Owner, void* BindContext, const WideChar* Name, Cardinal* Eaten, PItemIDList* List,
                           DWORD* Attributes) override;
  HRESULT EnumObjects(HWND Owner, DWORD Flags, IEnumIDList** Enum) override;
  HRESULT BindToObject(PCItemIDList List, void* BindContext, const TGUID& Iid, void** Object) override;
  HRESULT BindToStorage(PCItemIDList, void*, const TGUID&, void** Object) override;
  HRESULT CompareIDs(NativeInt Param, PCItemIDList First, PCItemIDList Second) override;
  HRESULT CreateViewObject(HWND Owner, const TGUID& Iid, void** Object) override;
  HRESULT GetAttributesOf(Cardinal Count, PCItemIDList* Items, DWORD* InOut) override;
  // IDropTarget for one child folder; other objects are not served here.
  HRESULT GetUIObjectOf(HWND Owner, Cardinal Count, PCItemIDList* Items, const TGUID& Iid, Cardinal* Reserved,
                        void** Object) override;
  HRESULT GetDisplayNameOf(PCItemIDList List, DWORD Flags, STRRET* Name) override;
  HRESULT SetNameOf(HWND Owner, PCItemIDList List, const WideChar* Name, DWORD Flags, PItemIDList* NewList) override;

  HRESULT GetDefaultSearchGUID(TGUID*) override { return E_NOTIMPL; }
  HRESULT EnumSearches(IUnknown** Enum) override;
  HRESULT GetDefaultColumn(DWORD Reserved, Cardinal* Sort, Cardinal* Display) override;
  HRESULT GetDefaultColumnState(Cardinal Column, SHCOLSTATEF* State) override;
  HRESULT GetDetailsEx(PCItemIDList, const void*, void*) override { return E_NOTIMPL; }
  HRESULT GetDetailsOf(PCItemIDList List, Cardinal Column, SHELLDETAILS* Details) override;
  HRESULT MapColumnToSCID(Cardinal, void*) override { return E_NOTIMPL; }
  HRESULT ColumnClick(Cardinal) override { return S_FALSE; }  // the view sorts by itself

private:
  ~TShellFolder() override = default;
  std::vector<TItemRecord> Children(DWORD Flags) const;
  // The folder that holds the last item of a relative list of several items, with that item;
  // nullptr when the way there is no folder.
  TShellFolder* ParentOfLast(PCItemIDList List, PCItemIDList* Last);
  HRESULT ParsePath(const std::string& Utf8, PItemIDList* List);
  // A child folder's drop target; E_NOINTERFACE for an item that is no folder.
  HRESULT DropTargetOf(Cardinal Count, PCItemIDList* Items, void** Object);
  int CompareItems(const TItemRecord& A, const TItemRecord& B, int Column) const;

  TFolderKind FKind;
  std::string FPath;  // the file-system folder; for the desktop its desktop folder, else empty when virtual
};

// The attributes of a child of Folder, limited to Request (the bounded has-subfolder look runs
// only when asked for); false with SFGAO_VALIDATE when the item is gone.
bool ItemAttributes(const TShellFolder& Folder, const TItemRecord& Child, DWORD Request, DWORD& Attributes);
// The text of a detail column of a child: 0 name, 1 size, 2 type, 3 modified.
String ItemDetail(const TShellFolder& Folder, const TItemRecord& Child, Cardinal Column);
// The type of an item: "File Folder", "System Folder" for the virtual items, the MIME type's
// name for a file, or "EXT File" when the database does not know it.
String ItemTypeName(const TItemRecord& Item);
// The name of a child: in-folder or for parsing (the full path of a file-system item).
String ItemDisplayName(const TShellFolder& Folder, const TItemRecord& Child, DWORD Flags);
// Column headings and widths of the detail columns; nullptr past the last.
struct TDetailColumn {
  const char16_t* Heading;
  Integer Format;
  Integer Width;
  SHCOLSTATEF State;
};
const TDetailColumn* DetailColumn(Cardinal Column);
// The enumerator over a snapshot of records.
IEnumIDList* CreateItemEnumerator(std::vector<TItemRecord> Records);
// Renames the item Name of Folder to NewName as the user gave it, never over another item; a
// refusal or failure is shown in a box owned by Owner, naming both names.
HRESULT RenameItem(HWND Owner, const std::string& Folder, const std::string& Name, const String& NewName);
// The file-system path of an absolute list, as the bytes the system knows; none for an item that
// has none. Not limited in length.
std::optional<std::string> ItemListPath(PCItemIDList List);

}  // namespace shellns
