/*
 * Turns calls on a C library, loaded at run time, into functions that use the program's own
 * strings, variants and exceptions. A wrapper looks up its export by name, calls it, then asks the
 * library for an error text and raises it if there is one. All of them share one module handle,
 * which must be set before a call can succeed. Values cross the border as a tagged record,
 * converted in both directions here, and strings change owner through malloc and free.
 */
#include "charting/opc/iOPCDLLLoader.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/classes/SystemServices.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/system/Exceptions.h"

namespace {

// Null means not loaded. Export addresses are looked up afresh on each call and not kept, so none
// goes stale when the library is freed or replaced.
HMODULE gLibrary = nullptr;

// The library's start-up tries to load the library; shutdown frees it.
TUnit giOPCDLLLoaderUnit(u"iOPCDLLLoader", 210, [] { OPCDLLLoad(kOPCDLLName); }, [] { OPCDLLUnload(); });

// A string the library handed out, taken over and freed.
String TakeText(char16_t* text) {
  // A null pointer counts as an empty text, which CheckLastCall reads as no error.
  if (text == nullptr) return String();
  String result(text);
  std::free(text);
  return result;
}

// Uses malloc because the receiving side releases strings with free. The extra character is the
// terminator: "abc" takes 4 characters, 8 bytes.
char16_t* CopyText(const String& text) {
  auto* copy = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
  if (copy == nullptr) throw EOutOfMemory(u"Out of memory");
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  return copy;
}

template <class F>
F Export(const char* name) {
  if (gLibrary == nullptr) throw Exception(u"Rorove OPC DLL Not Found.");
  void* address = GetProcAddress(gLibrary, name);
  if (address == nullptr)
    throw Exception(u"Function \"%s\" not found in \"%s\".", {UTF8ToString(name), String(kOPCDLLName)});
  // The cast is unchecked, so F must be the signature that the interface header gives for this
  // export.
  return reinterpret_cast<F>(address);
}

// After every call: an error the library reports becomes an exception with its text.
void CheckLastCall() {
  char16_t* text = nullptr;
  // Uses Export and not Call, since Call ends in this function and would recurse without end.
  Export<TOPCGetLastCallErrorString>("GetLastCallErrorString")(&text);
  const String message = TakeText(text);
  if (!message.empty()) throw Exception(message);
}

// Calls the export `name` of type F with args, then checks the library's error text.
template <class F, class... A>
auto Call(const char* name, A... args) {
  // Arguments are passed by value, so results the library writes back need a pointer, such as
  // &handle.
  F function = Export<F>(name);
  if constexpr (std::is_void_v<decltype(function(args...))>) {
    function(args...);
    CheckLastCall();
  } else {
    // The result is kept in a local because the error check makes another library call before it
    // can be returned.
    auto result = function(args...);
    CheckLastCall();
    return result;
  }
}

}  // namespace

bool OPCDLLLoad(const String& FileName) {
  // The old library goes first, so a failed load leaves none loaded, even if one was loaded
  // before.
  OPCDLLUnload();
  gLibrary = LoadLibrary(FileName.c_str());
  return gLibrary != nullptr;
}

void OPCDLLUnload() {
  if (gLibrary != nullptr) FreeLibrary(gLibrary);
  // Clearing the handle makes a second unload do nothing and lets Export report the missing
  // library.
  gLibrary = nullptr;
}

bool OPCDLLLoaded() { return gLibrary != nullptr; }

TOPCVariant VariantToOPC(const Variant& Value) {
  // Must come before the mask below, which strips the array flag and would let an array pass as
  // its element type.
  if (VarIsArray(Value)) throw Exception(u"An array cannot be sent to an OPC item");
  TOPCVariant result;
  const TVarType type = VarType(Value) & varTypeMask;
  switch (type) {
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord:
    case varInt64: case varUInt64:
      result.VType = type;
      result.Int = static_cast<Int64>(Value);
      break;
    case varBoolean:
      result.VType = type;
      // True travels as -1; on the way back, OPCToVariant takes any nonzero number as True.
      result.Int = static_cast<bool>(Value) ? -1 : 0;
      break;
    case varCurrency:
      result.VType = type;
      // Sent as the scaled integer, so 1.5 goes out as 15000 with no rounding through a double.
      result.Int = static_cast<Currency>(Value).Scaled;
      break;
    case varSingle: case varDouble: case varDate:
      result.VType = type;
      result.Float = static_cast<double>(Value);
      break;
    case varOleStr: case varUString: case varString:
      // The three string kinds all travel as varOleStr. The text is a fresh copy that the holder
      // of the record must free.
      result.VType = varOleStr;
      result.Text = CopyText(static_cast<String>(Value));
      break;
    case varNull:
      result.VType = varNull;
      break;
    default:
      // Other types raise no error; they are sent as an empty value, distinct from Null.
      result.VType = varEmpty;
      break;
  }
  return result;
}

Variant OPCToVariant(TOPCVariant& Value) {
  switch (Value.VType) {
    case varSmallint: return Variant(static_cast<short>(Value.Int));
    case varInteger: return Variant(static_cast<int>(Value.Int));
    case varShortInt: return Variant(static_cast<signed char>(Value.Int));
    case varByte: return Variant(static_cast<unsigned char>(Value.Int));
    case varWord: return Variant(static_cast<unsigned short>(Value.Int));
    case varLongWord: return Variant(static_cast<unsigned>(Value.Int));
    case varInt64: return Variant(static_cast<long long>(Value.Int));
    case varUInt64: return Variant(static_cast<unsigned long long>(Value.Int));
    case varBoolean: return Variant(Value.Int != 0);
    case varCurrency: return Variant(Currency::FromScaled(Value.Int));
    case varSingle: return Variant(static_cast<float>(Value.Float));
    case varDouble: return Variant(Value.Float);
    case varDate: return Variant::FromDateTime(Value.Float);
    case varOleStr: {
      String text = TakeText(Value.Text);
      // TakeText has freed the buffer, so the pointer is cleared to keep the caller from freeing
      // it again.
      Value.Text = nullptr;
      return Variant::FromOleStr(text);
    }
    case varNull: return Null();
    default: return Unassigned();
  }
}

Integer OPCDLLSignalAdd(const String& ComputerName, const String& ServerName, const String& ItemName,
                        const String& GroupName, Integer UpdateRate, bool Suspended, Word RequestedType,
                        IOPCSignalUpdate* Callback) {
  TOPCHandle handle = 0;
  // The library keeps the raw callback pointer and calls it on its own thread. Reference counting
  // does not hold it alive, so the object must last until SignalRemove has returned.
  Call<TOPCSignalAdd>("SignalAdd", &handle, ComputerName.c_str(), ServerName.c_str(), ItemName.c_str(),
                      GroupName.c_str(), UpdateRate, Suspended, RequestedType, Callback);
  return handle;
}

void OPCDLLSignalRemove(Integer Handle) { Call<TOPCSignalCall>("SignalRemove", Handle); }
void OPCDLLSignalSuspend(Integer Handle) { Call<TOPCSignalCall>("SignalSuspend", Handle); }
void OPCDLLSignalResume(Integer Handle) { Call<TOPCSignalCall>("SignalResume", Handle); }
void OPCDLLSignalGetDataNow(Integer Handle) { Call<TOPCSignalCall>("SignalGetDataNow", Handle); }

bool OPCDLLSignalGetActive(Integer Handle) {
  bool value = false;
  Call<TOPCSignalGetFlag>("SignalGetActive", Handle, &value);
  return value;
}

bool OPCDLLSignalGetUpdateSuspended(Integer Handle) {
  bool value = false;
  Call<TOPCSignalGetFlag>("SignalGetUpdateSuspended", Handle, &value);
  return value;
}

void OPCDLLSignalSendData(Integer Handle, const Variant& Value) {
  // The record's text stays ours during the call and is freed on both paths. For types without
  // text the pointer is null, and free ignores it.
  TOPCVariant record = VariantToOPC(Value);
  try {
    Call<TOPCSignalSendData>("SignalSendData", Handle, static_cast<const TOPCVariant*>(&record));
  } catch (...) {
    std::free(record.Text);
    throw;
  }
  std::free(record.Text);
}

Variant OPCDLLSignalGetData(Integer Handle) {
  TOPCVariant record;
  try {
    Call<TOPCSignalGetData>("SignalGetData", Handle, &record);
  } catch (...) {
    // The library may have stored a text before reporting an error. On success OPCToVariant takes
    // it over instead.
    std::free(record.Text);
    throw;
  }
  return OPCToVariant(record);
}

TDateTime OPCDLLSignalGetTimeStamp(Integer Handle) {
  double value = 0;
  Call<TOPCSignalGetTimeStamp>("SignalGetTimeStamp", Handle, &value);
  return value;
}

Word OPCDLLSignalGetQuality(Integer Handle) {
  std::uint16_t value = 0;
  Call<TOPCSignalGetQuality>("SignalGetQuality", Handle, &value);
  return value;
}

Integer OPCDLLGroupAdd(const String& Name, const String& ComputerName, const String& OPCServerName,
                       Integer UpdateRate, IOPCGroupUpdate* Callback) {
  TOPCHandle handle = 0;
  Call<TOPCGroupAdd>("GroupAdd", &handle, Name.c_str(), ComputerName.c_str(), OPCServerName.c_str(), UpdateRate,
                     Callback);
  return handle;
}

void OPCDLLGroupDelete(Integer Handle) { Call<TOPCGroupCall>("GroupDelete", Handle); }
void OPCDLLGroupResume(Integer Handle) { Call<TOPCGroupCall>("GroupResume", Handle); }
void OPCDLLGroupSuspend(Integer Handle) { Call<TOPCGroupCall>("GroupSuspend", Handle); }
void OPCDLLGroupSetUpdateRate(Integer Handle, Integer Rate) {
  Call<TOPCGroupSetUpdateRate>("GroupSetUpdateRate", Handle, Rate);
}

void OPCDLLCloseAllServerConnections() { Call<TOPCCall>("CloseAllServerConnections"); }
Integer OPCDLLServerConnectionGetCount() { return Call<TOPCServerConnectionGetCount>("ServerConnectionGetCount"); }

String OPCDLLServerConnectionGetName(Integer Index) {
  char16_t* name = nullptr;
  // Calls the export without Call, so that the name is taken over and freed before the error check
  // can throw.
  Export<TOPCServerConnectionGetName>("ServerConnectionGetName")(&name, Index);
  String result = TakeText(name);
  CheckLastCall();
  return result;
}

bool OPCDLLManagerCreated() { return Call<TOPCManagerCreated>("ManagerCreated"); }
void OPCDLLManagerDestroyed() { Call<TOPCCall>("ManagerDestroyed"); }
