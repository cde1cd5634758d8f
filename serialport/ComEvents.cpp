// The port's side of the event thread: the handler of each event, the hidden window that runs
// them for smWindowSync, and the links.

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/classes/MessageLoop.h"
#include "serialport/ComThread.h"

namespace CPort {

void TCustomComPort::RegisterLink(TComLink* AComLink) {
  if (FindLink(AComLink) != FLinks.end())
    ReportPortError(CError_RegFailed);
  else
    FLinks.push_back({AComLink, ++FLinkRegistrations});
  UpdateHasLink();
}

void TCustomComPort::UnRegisterLink(TComLink* AComLink) {
  auto found = FindLink(AComLink);
  if (found == FLinks.end())
    ReportPortError(CError_RegFailed);
  else
    FLinks.erase(found);
  UpdateHasLink();
}

std::vector<TCustomComPort::TRegisteredLink>::iterator TCustomComPort::FindLink(TComLink* AComLink) {
  return std::find_if(FLinks.begin(), FLinks.end(), [&](const TRegisteredLink& r) { return r.Link == AComLink; });
}

void TCustomComPort::UpdateHasLink() {
  FHasLink = std::any_of(FLinks.begin(), FLinks.end(), [](const TRegisteredLink& r) { return r.Link->OnRxBuf.Assigned(); });
}

void TCustomComPort::ForEachLink(const std::function<void(TComLink&)>& Visit) {
  // A handler may unregister its own link or another one (and free it), or register a new one:
  // the registrations of the moment the event began are visited in turn, each only while still
  // registered. A link registered meanwhile, even at a freed link's address, waits for the next event.
  const std::vector<TRegisteredLink> links = FLinks;
  for (const TRegisteredLink& link : links)
    if (std::any_of(FLinks.begin(), FLinks.end(),
                    [&](const TRegisteredLink& r) { return r.Registration == link.Registration; }))
      Visit(*link.Link);
}

void TCustomComPort::NotifyLinks(TComSignalEvent TComLink::*Event, bool OnOff) {
  ForEachLink([&](TComLink& link) { (link.*Event)(this, OnOff); });
}

void TCustomComPort::NotifyLinks(TNotifyEvent TComLink::*Event) {
  ForEachLink([&](TComLink& link) { (link.*Event)(this); });
}

void TCustomComPort::HandleComEvent(TComEvent Event) {
  switch (Event) {
    case evRxChar: CallRxChar(); break;
    case evTxEmpty: CallTxEmpty(); break;
    case evRxFlag: CallRxFlag(); break;
    case evRing: CallRing(); break;
    case evBreak: CallBreak(); break;
    case evCTS: CallCTSChange(); break;
    case evDSR: CallDSRChange(); break;
    case evError: CallError(); break;
    case evRLSD: CallRLSDChange(); break;
    case evRx80Full: CallRx80Full(); break;
  }
}

void TCustomComPort::WindowMethod(TMessage& Message) {
  if (Message.Msg != CM_COMPORTEVENT) {
    Message.Result = DefWindowProc(FWindow, Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  // The event thread goes on waiting while the handler runs here.
  if (InSendMessage()) ReplyMessage(0);
  if (!FConnected) return;
  const TComEvents events = MaskToEvents(static_cast<DWORD>(Message.WParam));
  try {
    for (int e = evRxChar; e <= evRx80Full; ++e)
      if (events.Contains(static_cast<TComEvent>(e))) {
        HandleComEvent(static_cast<TComEvent>(e));
        break;  // one event per message; the handler may even have freed the port
      }
  } catch (...) {
    HandleLoopException(this);
  }
}

void TCustomComPort::CallError() {
  const TComErrors errors = LastErrors();
  if (!errors.Empty()) DoError(errors);
}

void TCustomComPort::CallRxChar() {
  Integer count = InputCount();
  if (count > 0) NotifyLinks(&TComLink::OnRx, true);
  if (count > 0 && !TriggersOnRxChar()) {
    // The bytes are read once and handed to the port's OnRxBuf and to every link that takes them.
    std::vector<Byte> buffer;
    bool read = false;
    auto readOnce = [&] {
      if (read) return;
      read = true;
      buffer.resize(static_cast<std::size_t>(count));
      buffer.resize(static_cast<std::size_t>(Read(buffer.data(), count)));
      DoRxBuf(buffer.data(), static_cast<Integer>(buffer.size()));
    };
    ForEachLink([&](TComLink& link) {
      if (!link.OnRxBuf) return;
      readOnce();
      link.OnRxBuf(this, buffer.data(), static_cast<Integer>(buffer.size()));
    });
    if (!read && !FTriggersOnRxChar) readOnce();
    if (read) count = 0;
  }
  if (count > 0) DoRxChar(count);
}

void TCustomComPort::CallTxEmpty() {
  NotifyLinks(&TComLink::OnTx, false);
  NotifyLinks(&TComLink::OnTxEmpty);
  DoTxEmpty();
}

void TCustomComPort::CallBreak() { DoBreak(); }

void TCustomComPort::CallRing() {
  NotifyLinks(&TComLink::OnRing);
  DoRing();
}

void TCustomComPort::CallCTSChange() {
  const bool on = Signals().Contains(csCTS);
  NotifyLinks(&TComLink::OnCTSChange, on);
  DoCTSChange(on);
}

void TCustomComPort::CallDSRChange() {
  const bool on = Signals().Contains(csDSR);
  NotifyLinks(&TComLink::OnDSRChange, on);
  DoDSRChange(on);
}

void TCustomComPort::CallRLSDChange() {
  const bool on = Signals().Contains(csRLSD);
  NotifyLinks(&TComLink::OnRLSDChange, on);
  DoRLSDChange(on);
}

void TCustomComPort::CallRxFlag() {
  NotifyLinks(&TComLink::OnRxFlag);
  DoRxFlag();
}

void TCustomComPort::CallRx80Full() { DoRx80Full(); }

}  // namespace CPort
