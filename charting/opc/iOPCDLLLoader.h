#pragma once
// The loader of the outside OPC client library and one wrapper per export. The library's
// start-up tries to load "OpcClient2.dll"; no such library ships, so it is normally missing and
// the OPC bridge stays idle. Shutdown frees it when it was loaded.
//
// Every wrapper raises "Rorove OPC DLL Not Found." when the library is not loaded (the bridge
// checks OPCDLLLoaded first where it must stay quiet), `Function "<export>" not found in
// "OpcClient2.dll".` when the library lacks the export, and the library's own error text when
// GetLastCallErrorString reports one after the call. GUI thread only.

#include "charting/opc/iOPCClientABI.h"
#include "platform/system/Types.h"
#include "platform/system/Variant.h"

inline constexpr const char16_t* kOPCDLLName = u"OpcClient2.dll";

// Loads the library from FileName (a name looked up as the system looks up libraries, or a
// path), first freeing one loaded before; true when it loaded. Start-up passes kOPCDLLName.
bool OPCDLLLoad(const String& FileName);
void OPCDLLUnload();
bool OPCDLLLoaded();

// The library's value record and ours; a string in the record is freed with it.
TOPCVariant VariantToOPC(const Variant& Value);
Variant OPCToVariant(TOPCVariant& Value);

Integer OPCDLLSignalAdd(const String& ComputerName, const String& ServerName, const String& ItemName,
                        const String& GroupName, Integer UpdateRate, bool Suspended, Word RequestedType,
                        IOPCSignalUpdate* Callback);
void OPCDLLSignalRemove(Integer Handle);
void OPCDLLSignalSuspend(Integer Handle);
void OPCDLLSignalResume(Integer Handle);
void OPCDLLSignalGetDataNow(Integer Handle);
bool OPCDLLSignalGetActive(Integer Handle);
bool OPCDLLSignalGetUpdateSuspended(Integer Handle);
void OPCDLLSignalSendData(Integer Handle, const Variant& Value);
Variant OPCDLLSignalGetData(Integer Handle);
TDateTime OPCDLLSignalGetTimeStamp(Integer Handle);
Word OPCDLLSignalGetQuality(Integer Handle);

Integer OPCDLLGroupAdd(const String& Name, const String& ComputerName, const String& OPCServerName,
                       Integer UpdateRate, IOPCGroupUpdate* Callback);
void OPCDLLGroupDelete(Integer Handle);
void OPCDLLGroupResume(Integer Handle);
void OPCDLLGroupSuspend(Integer Handle);
void OPCDLLGroupSetUpdateRate(Integer Handle, Integer Rate);

void OPCDLLCloseAllServerConnections();
Integer OPCDLLServerConnectionGetCount();
String OPCDLLServerConnectionGetName(Integer Index);
bool OPCDLLManagerCreated();
void OPCDLLManagerDestroyed();
