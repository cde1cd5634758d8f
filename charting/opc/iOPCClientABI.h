#pragma once
// The binary interface of the outside OPC client library ("OpcClient2.dll"), as this program
// loads it: the names and C signatures of its exports, the value record and the callback
// interfaces. Both sides compile this header; it needs nothing of the platform but its basic
// types.
//
// Conventions:
// - Handles are 32-bit integers; 0 means none.
// - Strings passed in are zero-terminated UTF-16. Strings passed out (names, error texts and
//   string values) are allocated by the library with malloc and freed by the receiver with free.
// - A call that fails leaves a text for GetLastCallErrorString; a call that succeeds clears it.
// - The library calls the callbacks on a thread of its own. After SignalRemove or GroupDelete
//   returns it calls that signal's or group's callback no more.

#include <cstdint>

#include "platform/classes/Interface.h"

using TOPCHandle = std::int32_t;

// A value as the library passes it: a variant type code (the platform's varSmallint, varInteger,
// varSingle, varDouble, varCurrency, varDate, varOleStr, varBoolean, varShortInt, varByte,
// varWord, varLongWord, varInt64, varUInt64, or varEmpty / varNull) and the value.
struct TOPCVariant {
  std::uint16_t VType = 0;
  std::int64_t Int = 0;        // integer types, Boolean (-1 True, 0 False), Currency (× 10,000)
  double Float = 0;            // Single, Double, Date
  char16_t* Text = nullptr;    // varOleStr, owned as described above
};

// New data for a signal: the receiver reads it with SignalGetData, SignalGetTimeStamp and
// SignalGetQuality. Reference counting answers -1.
struct IOPCSignalUpdate : IInterface {
  static constexpr TGUID IID{0x7F440F9E, 0x2014, 0x4D28, {0x8C, 0x84, 0x83, 0xB9, 0x38, 0xDB, 0xAC, 0xC0}};
  virtual void NewData() = 0;

protected:
  ~IOPCSignalUpdate() = default;
};

// Before and after a group's items were updated, with the group's handle.
struct IOPCGroupUpdate : IInterface {
  static constexpr TGUID IID{0xA2E9253A, 0xE335, 0x4D6E, {0xA2, 0x98, 0xCF, 0xA5, 0x04, 0xF5, 0xB8, 0x37}};
  virtual void BeforeGroupUpdate(TOPCHandle GroupHandle) = 0;
  virtual void AfterGroupUpdate(TOPCHandle GroupHandle) = 0;

protected:
  ~IOPCGroupUpdate() = default;
};

// The exports, by name.
extern "C" {
using TOPCSignalAdd = void (*)(TOPCHandle* Handle, const char16_t* ComputerName, const char16_t* ServerName,
                               const char16_t* ItemName, const char16_t* GroupName, std::int32_t UpdateRate,
                               bool Suspended, std::uint16_t RequestedType, IOPCSignalUpdate* Callback);
using TOPCSignalCall = void (*)(TOPCHandle Handle);  // SignalRemove, SignalSuspend, SignalResume, SignalGetDataNow
using TOPCSignalGetFlag = void (*)(TOPCHandle Handle, bool* Value);  // SignalGetActive, SignalGetUpdateSuspended
using TOPCSignalSendData = void (*)(TOPCHandle Handle, const TOPCVariant* Value);
using TOPCSignalGetData = void (*)(TOPCHandle Handle, TOPCVariant* Value);
using TOPCSignalGetTimeStamp = void (*)(TOPCHandle Handle, double* Value);  // a day count
using TOPCSignalGetQuality = void (*)(TOPCHandle Handle, std::uint16_t* Value);
using TOPCGroupAdd = void (*)(TOPCHandle* Handle, const char16_t* Name, const char16_t* ComputerName,
                              const char16_t* OPCServerName, std::int32_t UpdateRate, IOPCGroupUpdate* Callback);
using TOPCGroupCall = void (*)(TOPCHandle Handle);  // GroupDelete, GroupResume, GroupSuspend
using TOPCGroupSetUpdateRate = void (*)(TOPCHandle Handle, std::int32_t Rate);
using TOPCCall = void (*)();  // CloseAllServerConnections, ManagerDestroyed
using TOPCServerConnectionGetCount = std::int32_t (*)();
using TOPCServerConnectionGetName = void (*)(char16_t** Name, std::int32_t Index);
using TOPCManagerCreated = bool (*)();  // True: call ManagerDestroyed later
using TOPCGetLastCallErrorString = void (*)(char16_t** Text);
}
