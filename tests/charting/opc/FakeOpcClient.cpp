// A stand-in for the outside OPC client library, built only for the tests. It keeps signals and
// groups in memory and, like a real client, calls their callbacks from a thread of its own. The
// tests drive it through the extra exports at the end (FakeOpc...): a server "sends" a value, a
// group "updates", the next call fails.

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "charting/opc/iOPCClientABI.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using std::u16string;

struct TSignal {
  u16string Computer, Server, Item, Group;
  std::int32_t Rate = 0;
  bool Suspended = false;
  std::uint16_t RequestedType = 0;
  IOPCSignalUpdate* Callback = nullptr;
  TOPCVariant Value;  // Text owned here
  u16string Text;
  double TimeStamp = 0;
  std::uint16_t Quality = 0;
  std::vector<TOPCVariant> Sent;
  std::vector<u16string> SentText;
};

struct TGroup {
  u16string Name, Computer, Server;
  std::int32_t Rate = 0;
  bool Suspended = false;
  IOPCGroupUpdate* Callback = nullptr;
};

char16_t* Copy(const u16string& text) {
  auto* copy = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  return copy;
}

// The library's state. Callbacks run on the delivery thread with the lock held, so that once
// SignalRemove or GroupDelete (which take the lock) have returned, the removed one is never
// called again.
class TFakeClient {
public:
  ~TFakeClient() {
    {
      std::lock_guard<std::mutex> guard(FLock);
      FStop = true;
    }
    FWake.notify_all();
    if (FThread.joinable()) FThread.join();
  }

  std::mutex FLock;
  std::map<TOPCHandle, TSignal> Signals;
  std::map<TOPCHandle, TGroup> Groups;
  TOPCHandle NextHandle = 1;
  u16string LastError;
  u16string FailNext;
  int Managers = 0;
  int Delivered = 0;
  bool DeliveredOnOwnThread = true;

  // Sets the error text of this call: the one asked for by FakeOpcFailNext, if any.
  bool Failing() {
    LastError = FailNext;
    FailNext.clear();
    return !LastError.empty();
  }

  void Post(std::function<void()> delivery) {
    std::lock_guard<std::mutex> guard(FLock);
    if (!FThread.joinable()) FThread = std::thread([this] { Run(); });
    FQueue.push_back(std::move(delivery));
    FWake.notify_all();
  }

private:
  void Run() {
    const std::thread::id own = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(FLock);
    for (;;) {
      FWake.wait(lock, [this] { return FStop || !FQueue.empty(); });
      if (FStop) return;
      std::function<void()> delivery = std::move(FQueue.front());
      FQueue.pop_front();
      delivery();
      ++Delivered;
      DeliveredOnOwnThread = DeliveredOnOwnThread && std::this_thread::get_id() == own;
    }
  }

  std::condition_variable FWake;
  std::deque<std::function<void()>> FQueue;
  std::thread FThread;
  bool FStop = false;
};

TFakeClient gClient;

TSignal* Find(TOPCHandle handle) {
  auto it = gClient.Signals.find(handle);
  return it == gClient.Signals.end() ? nullptr : &it->second;
}

void Unknown(TOPCHandle) { gClient.LastError = u"Unknown signal handle"; }

}  // namespace

// ---- the library's exports ---------------------------------------------------------------------

FAKE_EXPORT void SignalAdd(TOPCHandle* Handle, const char16_t* ComputerName, const char16_t* ServerName,
                           const char16_t* ItemName, const char16_t* GroupName, std::int32_t UpdateRate,
                           bool Suspended, std::uint16_t RequestedType, IOPCSignalUpdate* Callback) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  *Handle = 0;
  if (gClient.Failing()) return;
  TSignal signal;
  signal.Computer = ComputerName;
  signal.Server = ServerName;
  signal.Item = ItemName;
  signal.Group = GroupName;
  signal.Rate = UpdateRate;
  signal.Suspended = Suspended;
  signal.RequestedType = RequestedType;
  signal.Callback = Callback;
  *Handle = gClient.NextHandle++;
  gClient.Signals[*Handle] = signal;
}

FAKE_EXPORT void SignalRemove(TOPCHandle Handle) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  gClient.Signals.erase(Handle);
}

void SetSignalSuspended(TOPCHandle Handle, bool Suspended) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  if (TSignal* s = Find(Handle)) s->Suspended = Suspended;
  else Unknown(Handle);
}

FAKE_EXPORT void SignalSuspend(TOPCHandle Handle) { SetSignalSuspended(Handle, true); }
FAKE_EXPORT void SignalResume(TOPCHandle Handle) { SetSignalSuspended(Handle, false); }

FAKE_EXPORT void SignalGetDataNow(TOPCHandle Handle) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  if (!Find(Handle)) Unknown(Handle);
}

FAKE_EXPORT void SignalGetActive(TOPCHandle Handle, bool* Value) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  *Value = Find(Handle) != nullptr;
}

FAKE_EXPORT void SignalGetUpdateSuspended(TOPCHandle Handle, bool* Value) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  TSignal* s = Find(Handle);
  *Value = s != nullptr && s->Suspended;
}

FAKE_EXPORT void SignalSendData(TOPCHandle Handle, const TOPCVariant* Value) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  if (gClient.Failing()) return;
  TSignal* s = Find(Handle);
  if (s == nullptr) return Unknown(Handle);
  TOPCVariant copy = *Value;
  copy.Text = nullptr;
  s->Sent.push_back(copy);
  s->SentText.push_back(Value->Text ? u16string(Value->Text) : u16string());
}

FAKE_EXPORT void SignalGetData(TOPCHandle Handle, TOPCVariant* Value) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  TSignal* s = Find(Handle);
  if (s == nullptr) return Unknown(Handle);
  *Value = s->Value;
  Value->Text = s->Value.VType == 8 ? Copy(s->Text) : nullptr;
}

FAKE_EXPORT void SignalGetTimeStamp(TOPCHandle Handle, double* Value) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  TSignal* s = Find(Handle);
  *Value = s ? s->TimeStamp : 0;
}

FAKE_EXPORT void SignalGetQuality(TOPCHandle Handle, std::uint16_t* Value) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  TSignal* s = Find(Handle);
  *Value = s ? s->Quality : 0;
}

FAKE_EXPORT void GroupAdd(TOPCHandle* Handle, const char16_t* Name, const char16_t* ComputerName,
                          const char16_t* OPCServerName, std::int32_t UpdateRate, IOPCGroupUpdate* Callback) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  *Handle = gClient.NextHandle++;
  gClient.Groups[*Handle] = TGroup{Name, ComputerName, OPCServerName, UpdateRate, false, Callback};
}

FAKE_EXPORT void GroupDelete(TOPCHandle Handle) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  if (gClient.Failing()) return;
  gClient.Groups.erase(Handle);
}

void SetGroupSuspended(TOPCHandle Handle, bool Suspended) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  gClient.Groups[Handle].Suspended = Suspended;
}

FAKE_EXPORT void GroupResume(TOPCHandle Handle) { SetGroupSuspended(Handle, false); }
FAKE_EXPORT void GroupSuspend(TOPCHandle Handle) { SetGroupSuspended(Handle, true); }

FAKE_EXPORT void GroupSetUpdateRate(TOPCHandle Handle, std::int32_t Rate) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  gClient.Groups[Handle].Rate = Rate;
}

FAKE_EXPORT void CloseAllServerConnections() {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
}

// The servers the signals are connected to, each once, in name order.
std::vector<u16string> Servers() {
  std::set<u16string> names;
  for (const auto& [handle, signal] : gClient.Signals) names.insert(signal.Server);
  return {names.begin(), names.end()};
}

FAKE_EXPORT std::int32_t ServerConnectionGetCount() {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  return static_cast<std::int32_t>(Servers().size());
}

FAKE_EXPORT void ServerConnectionGetName(char16_t** Name, std::int32_t Index) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  *Name = Copy(Servers().at(static_cast<std::size_t>(Index)));
}

// True for the first manager only, which then says when it goes.
FAKE_EXPORT bool ManagerCreated() {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  const bool first = gClient.Managers == 0;
  if (first) gClient.Managers = 1;
  return first;
}

FAKE_EXPORT void ManagerDestroyed() {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.LastError.clear();
  gClient.Managers = 0;
}

FAKE_EXPORT void GetLastCallErrorString(char16_t** Text) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  *Text = gClient.LastError.empty() ? nullptr : Copy(gClient.LastError);
}

// ---- what the tests drive it with ----------------------------------------------------------------

// The server sends Value (its text, for strings) with Quality for every signal of that item;
// their callbacks run on the library's thread.
FAKE_EXPORT void FakeOpcSend(const char16_t* ItemName, const TOPCVariant* Value, std::uint16_t Quality) {
  const u16string item = ItemName;
  const TOPCVariant value = *Value;
  const u16string text = Value->Text ? u16string(Value->Text) : u16string();
  gClient.Post([item, value, text, Quality] {
    for (auto& [handle, signal] : gClient.Signals) {
      if (signal.Item != item || signal.Suspended) continue;
      signal.Value = value;
      signal.Value.Text = nullptr;
      signal.Text = text;
      signal.Quality = Quality;
      signal.TimeStamp = 45000.5;
      signal.Callback->NewData();
    }
  });
}

// A group's update: its callback before and after, on the library's thread.
FAKE_EXPORT void FakeOpcGroupUpdate(const char16_t* GroupName) {
  const u16string name = GroupName;
  gClient.Post([name] {
    for (auto& [handle, group] : gClient.Groups)
      if (group.Name == name) {
        group.Callback->BeforeGroupUpdate(handle);
        group.Callback->AfterGroupUpdate(handle);
      }
  });
}

// How many deliveries ran, and whether every one ran on the library's own thread.
FAKE_EXPORT int FakeOpcDelivered() {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  return gClient.Delivered;
}
FAKE_EXPORT bool FakeOpcDeliveredOnOwnThread() {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  return gClient.DeliveredOnOwnThread;
}

// The next call that can fail reports Message.
FAKE_EXPORT void FakeOpcFailNext(const char16_t* Message) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  gClient.FailNext = Message;
}

// The signal of an item (the last one added): how it was registered, and what was sent to it.
// False when there is none.
FAKE_EXPORT bool FakeOpcSignal(const char16_t* ItemName, std::int32_t* Rate, bool* Suspended,
                               std::uint16_t* RequestedType, std::int32_t* SentCount, TOPCVariant* LastSent) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  const TSignal* found = nullptr;
  for (const auto& [handle, signal] : gClient.Signals)
    if (signal.Item == ItemName) found = &signal;
  if (found == nullptr) return false;
  *Rate = found->Rate;
  *Suspended = found->Suspended;
  *RequestedType = found->RequestedType;
  *SentCount = static_cast<std::int32_t>(found->Sent.size());
  if (!found->Sent.empty()) {
    *LastSent = found->Sent.back();
    LastSent->Text = found->Sent.back().VType == 8 ? Copy(found->SentText.back()) : nullptr;
  }
  return true;
}

FAKE_EXPORT std::int32_t FakeOpcSignalCount() {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  return static_cast<std::int32_t>(gClient.Signals.size());
}

// A group by name: its update rate and whether it is suspended; false when there is none.
FAKE_EXPORT bool FakeOpcGroup(const char16_t* Name, std::int32_t* Rate, bool* Suspended) {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  for (const auto& [handle, group] : gClient.Groups)
    if (group.Name == Name) {
      *Rate = group.Rate;
      *Suspended = group.Suspended;
      return true;
    }
  return false;
}

FAKE_EXPORT int FakeOpcManagers() {
  std::lock_guard<std::mutex> guard(gClient.FLock);
  return gClient.Managers;
}
