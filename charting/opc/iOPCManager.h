#pragma once
// TiOPCManager: a small non-visual control that declares named OPC groups in the outside
// library and reports their updates (before and after the group's items were updated) on the
// GUI thread. Every channel creates one. Its groups stream in form files as the property
// "Groups". The explorer form lists the library's server connections.
//
// Without the library groups get no handle and nothing is reported; CloseAllServerConnections,
// ExplorerShow and a group's Resume, Suspend and UpdateRate writer fail with "Rorove OPC DLL Not
// Found." since they exist only to reach the library.

#include <memory>
#include <vector>

#include "charting/opc/iOPCClientABI.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/TreeView.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"

class TiOPCGroupObject : public TPersistent {
  PUBLISHED_CLASS(TiOPCGroupObject)
  TiOPCGroupObject(const String& Name, const String& ComputerName, const String& OPCServerName, Integer UpdateRate)
      : FName(Name), FComputerName(ComputerName), FOPCServerName(OPCServerName), FUpdateRate(UpdateRate) {}

  const String& Name() const { return FName; }
  const String& ComputerName() const { return FComputerName; }
  const String& OPCServerName() const { return FOPCServerName; }
  Integer UpdateRate() const { return FUpdateRate; }
  // On change: stored and given to the library.
  void SetUpdateRate(Integer Value);
  void Resume();
  void Suspend();
  // The library's handle; 0 for none.
  Integer DLLGroupHandle() const { return FDLLGroupHandle; }

private:
  friend class TiOPCManager;
  String FName;
  String FComputerName;
  String FOPCServerName;
  Integer FUpdateRate;
  Integer FDLLGroupHandle = 0;
};

// A group's four values as the form stream carries them.
class TiOPCGroupStream : public TPersistent {
  PUBLISHED_CLASS(TiOPCGroupStream)
  String Name;
  String ComputerName;
  String OPCServerName;
  Integer UpdateRate = 0;
};

using TGroupUpdateEvent = TMethodEvent<void(TObject* Sender, const String& GroupName)>;

class TiOPCManager : public TCustomControl, public IOPCGroupUpdate {
  PUBLISHED_CLASS(TiOPCManager)
  explicit TiOPCManager(TComponent* AOwner);
  ~TiOPCManager() override;

  // Always 28 by 28 pixels.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

  // Appends a group (registered with the library when it is loaded); returns its index.
  Integer GroupAdd(const String& Name, const String& ComputerName, const String& OPCServerName, Integer UpdateRate);
  void GroupDelete(Integer Index);
  void GroupClear();
  // EListError "List index out of bounds (%d)" outside 0..GroupCount-1.
  TiOPCGroupObject* GetGroup(Integer Index) const;
  // The first group of that name, without regard to case; -1 when none.
  Integer GetGroupIndex(const String& Name) const;
  Integer GroupCount() const { return static_cast<Integer>(FGroupList.size()); }
  void CloseAllServerConnections();
  // Shows the shared explorer form (made when there is none), refreshed.
  void ExplorerShow();
  // The library's answer to this manager's ManagerCreated.
  bool FirstInstance() const { return FFirstInstance; }

  TGroupUpdateEvent OnBeforeGroupUpdate;
  TGroupUpdateEvent OnAfterGroupUpdate;

  // IOPCGroupUpdate, called by the library on its thread; the events fire on the GUI thread.
  void BeforeGroupUpdate(TOPCHandle GroupHandle) override;
  void AfterGroupUpdate(TOPCHandle GroupHandle) override;
  HRESULT QueryInterface(const TGUID& iid, void** obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

protected:
  void Paint() override;
  void DefineProperties(TFiler* Filer) override;

private:
  void GroupUpdate(TOPCHandle GroupHandle, bool Before);
  void WriteGroups(TWriter* Writer);
  void ReadGroups(TReader* Reader);

  std::unique_ptr<TImageList> FImageList;
  bool FFirstInstance = false;
  std::vector<std::unique_ptr<TiOPCGroupObject>> FGroupList;
};

// The explorer: the library's server connections in a tree.
class TiOPCExplorerForm : public TForm {
  PUBLISHED_CLASS(TiOPCExplorerForm)
  explicit TiOPCExplorerForm(TComponent* AOwner);
  ~TiOPCExplorerForm() override;
  // "Servers Connections" with one node per connection, and "Groups".
  void Refresh();
  TTreeView* TreeView() const;
};

// The explorer form ExplorerShow shows: made when there is none, forgotten by every new manager
// (the next ExplorerShow then makes another) and when it is freed.
TiOPCExplorerForm* OPCExplorerForm();
void SetOPCExplorerForm(TiOPCExplorerForm* Form);
