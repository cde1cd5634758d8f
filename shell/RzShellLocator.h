#pragma once
// A persistable name of a shell folder: either an item-ID list or a special-folder number
// (resolved on first use and kept). Stored in forms as the block of bytes "Pidl":
//   byte 0: 0 for a list, else a special folder, whose number is byte 1;
//   a list: its size n (32-bit little-endian, 0 for none) at 1, then its n bytes with the terminator.

#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "shell/RzShellUtils.h"

enum TRzShellLocator_Which { usePidl, useCSIDL };

class TRzShellLocator : public TPersistent {
public:
  TRzShellLocator() = default;
  ~TRzShellLocator() override;

  // The list in force: the held list, or the special folder's (resolved now when it was not
  // yet). Null means the desktop.
  PCItemIDList IdList();
  void SetIdList(PCItemIDList Value);
  String PathName() { return PidlToPath(IdList()); }
  void SetPathName(const String& Value);
  TCSIDL CSIDL() const { return FWhich == useCSIDL ? FCSIDL : csidlNone; }
  void SetCSIDL(TCSIDL Value);
  TRzShellLocator_Which Which() const { return FWhich; }

  void Clear() { SetIdList(nullptr); }
  bool IsEqual(const TRzShellLocator* Other) const;
  void Assign(TPersistent* Source) override;

  // Fired by every real change.
  TNotifyEvent OnChange;

protected:
  void DefineProperties(TFiler* Filer) override;
  virtual void Changed();

private:
  void FreeList();
  void ReadPidl(TStream* Stream);
  void WritePidl(TStream* Stream);

  TRzShellLocator_Which FWhich = usePidl;
  PItemIDList FIdList = nullptr;
  TCSIDL FCSIDL = csidlDesktop;
};
