// The CLIPBOARD selection: owning it with the representations the program set (served to other
// programs on request, large ones in pieces), and reading another owner's with a bounded wait.
// A drag's data (the XdndSelection) are served and read the same way.

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "platform/controls/X11Private.h"

namespace {

// Serves and reads X selections, both moving bytes through a property on the requestor's window.
// As owner, a request is matched to a stored item and answered at once, or queued in FSends and
// continued as the requestor deletes each piece. As reader, ConvertSelection asks the owner, waits
// for the notification and collects the property, piece by piece if the owner announces INCR. The
// wait keeps handling requests from others, so two programs reading from each other do not block.
// Queries about our own clipboard skip the protocol and read FClipboard directly.
const std::string TextMime = "text/plain;charset=utf-8";
// How long another program may take to answer a clipboard request.
constexpr auto ClipboardTimeout = std::chrono::seconds(2);

// The largest property piece to send in one request. XMaxRequestSize counts four-byte units, and
// 256 bytes are kept back for the request's header. With a limit of 65535 units this gives 65535 *
// 4 - 256 = 261884 bytes, and larger limits are capped at 262144.
std::size_t ChunkSize(Display* display) {
  return std::min<std::size_t>(std::size_t(XMaxRequestSize(display)) * 4 - 256, 256 * 1024);
}

// Latin-1 byte values equal the first 256 code points, so widening is the whole conversion: 0xE9
// becomes U+00E9, then the bytes C3 A9. The loop variable must be unsigned, or bytes from 0x80 up
// could be sign-extended into other characters.
std::string Latin1ToUtf8(const std::string& latin1) {
  String text;
  for (unsigned char c : latin1) text += char16_t(c);
  return UTF8Encode(text);
}

// Lossy: code units from 0x100 up become question marks, so this is used only when the requestor
// asks for STRING.
std::string Utf8ToLatin1(const std::string& utf8) {
  std::string latin1;
  for (char16_t c : UTF8ToString(utf8)) latin1 += c < 0x100 ? char(c) : '?';
  return latin1;
}

// What WaitForSelectionEvent passes through Xlib's untyped pointer to SelectionTraffic. Property
// matters only when Type is PropertyNotify.
struct TAwaited {
  int Type;
  Window On;
  Atom Property;
};

// The awaited event, and the events this process must serve meanwhile (requests for its own
// selection, and the progress of its transfers).
Bool SelectionTraffic(Display*, XEvent* event, XPointer arg) {
  const auto* awaited = reinterpret_cast<const TAwaited*>(arg);
  switch (event->type) {
    case SelectionRequest:
    case SelectionClear:
      return True;
    case SelectionNotify:
      return awaited->Type == SelectionNotify && event->xselection.requestor == awaited->On;
    case PropertyNotify:
      // Deletions on any window are let through, because the transfers in FSends are driven by
      // deletions on the requestors' windows.
      if (event->xproperty.state == PropertyDelete) return True;
      return awaited->Type == PropertyNotify && event->xproperty.window == awaited->On &&
             event->xproperty.atom == awaited->Property;
    default:
      return False;
  }
}

}  // namespace

// The items are stored before ownership is claimed, so they are in place for the first request.
// The last event's time is preferred for the claim, and CurrentTime stands in while there is none.
void TX11WindowSystem::SetClipboard(std::vector<TClipboardItem> items) {
  FClipboard = std::move(items);
  XSetSelectionOwner(FDisplay, FAtoms.CLIPBOARD, FClipboardWindow,
                     FLastEventTime ? FLastEventTime : CurrentTime);
  Flush();
}

// Asks the server instead of trusting FClipboard, which still holds the old items until the
// SelectionClear has been handled.
bool TX11WindowSystem::OwnClipboard() const {
  bool own = XGetSelectionOwner(FDisplay, FAtoms.CLIPBOARD) == FClipboardWindow;
  const_cast<TX11WindowSystem*>(this)->AfterRoundTrip();
  return own;
}

// Null means we have nothing to serve for this selection, and the request is then refused. Drag
// items count only while a drag source is set.
const std::vector<TClipboardItem>* TX11WindowSystem::Offered(Atom selection) const {
  if (selection == FAtoms.CLIPBOARD) return &FClipboard;
  if (selection == FAtoms.XdndSelection && FDragSource != nullptr) return &FDragItems;
  return nullptr;
}

// The four text targets all lead to the one UTF-8 text item; any other target is matched by its
// atom's name, compared exactly as a MIME type. With duplicates the first item wins.
const TClipboardItem* TX11WindowSystem::OwnItem(const std::vector<TClipboardItem>& items, Atom target) const {
  std::string mime;
  if (target == FAtoms.UTF8_STRING || target == FAtoms.TEXT_PLAIN_UTF8 || target == FAtoms.STRING ||
      target == FAtoms.TEXT) {
    mime = TextMime;
  } else if (char* name = XGetAtomName(FDisplay, target)) {
    mime = name;
    XFree(name);
  }
  for (const TClipboardItem& item : items)
    if (item.MimeType == mime) return &item;
  return nullptr;
}

// A reply is sent on every path, since the requestor waits for one. The data must be in the
// property before the notification that names it goes out.
void TX11WindowSystem::HandleSelectionRequest(const XSelectionRequestEvent& request) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = 0;  // refused unless answered below
  const Atom property = request.property ? request.property : request.target;  // old clients
  const std::vector<TClipboardItem>* offered = Offered(request.selection);
  if (offered != nullptr && request.owner == FClipboardWindow) {
    // Lists what can be asked for. A text item counts as four targets, so text plus one image
    // gives 1 + 4 + 1 = 6 atoms.
    if (request.target == FAtoms.TARGETS) {
      std::vector<Atom> targets{FAtoms.TARGETS};
      for (const TClipboardItem& item : *offered) {
        if (item.MimeType == TextMime)
          targets.insert(targets.end(), {FAtoms.UTF8_STRING, FAtoms.TEXT_PLAIN_UTF8, FAtoms.STRING, FAtoms.TEXT});
        else
          targets.push_back(XInternAtom(FDisplay, item.MimeType.c_str(), False));
      }
      // Xlib takes format 32 data as an array of C longs, even where long has 64 bits; Atom has
      // that size, so the vector can be passed as it is.
      XChangeProperty(FDisplay, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(targets.data()), int(targets.size()));
      reply.xselection.property = property;
    } else if (const TClipboardItem* item = OwnItem(*offered, request.target)) {
      const bool latin1 = request.target == FAtoms.STRING;
      // TEXT leaves the encoding to the owner, so the reply has to name the one actually used.
      const Atom type = request.target == FAtoms.TEXT ? FAtoms.UTF8_STRING : request.target;
      if (ReplyWithData(request.requestor, property, type, latin1 ? Utf8ToLatin1(item->Data) : item->Data))
        reply.xselection.property = property;
    }
  }
  XSendEvent(FDisplay, request.requestor, False, 0, &reply);
  Flush();
}

// True means the property now holds the data or the INCR announcement, so the caller may send its
// notification. With a chunk of 261884 bytes, 1000000 bytes go out as three full pieces, one of
// 214348 and an empty one.
bool TX11WindowSystem::ReplyWithData(Window requestor, Atom property, Atom type, const std::string& data) {
  if (data.size() < ChunkSize(FDisplay)) {
    XChangeProperty(FDisplay, requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    return true;
  }
  // Too large for one request: announce the size, then send a piece each time the requestor
  // deletes the property, ending with an empty piece.
  XSelectInput(FDisplay, requestor, PropertyChangeMask);
  long size = long(data.size());
  // Written only after PropertyChangeMask is selected on the requestor's window; the other way
  // round, a quick deletion could be missed and the transfer would never start.
  XChangeProperty(FDisplay, requestor, property, FAtoms.INCR, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&size), 1);
  FSends.push_back(TX11IncrementalSend{requestor, property, type, data, 0});
  return true;
}

// Sends the next piece of the transfer matching both window and property. Deletions that belong to
// no transfer, such as those of ordinary replies, are ignored.
void TX11WindowSystem::HandleIncrementalProgress(const XPropertyEvent& event) {
  auto send = std::find_if(FSends.begin(), FSends.end(), [&](const TX11IncrementalSend& s) {
    return s.Requestor == event.window && s.Property == event.atom;
  });
  if (send == FSends.end()) return;
  const std::size_t piece = std::min(ChunkSize(FDisplay), send->Data.size() - send->Sent);
  // The empty last piece carries the type too: a reader such as ConvertSelection keeps the type of
  // the piece it read last.
  XChangeProperty(FDisplay, send->Requestor, send->Property, send->Type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(send->Data.data() + send->Sent), int(piece));
  send->Sent += piece;
  // Reached one deletion after the last data were sent, when Sent equals the size. The iterator is
  // invalid after the erase.
  if (piece == 0) {
    XSelectInput(FDisplay, send->Requestor, NoEventMask);
    FSends.erase(send);
  }
  Flush();
}

void TX11WindowSystem::HandleSelectionClear() {
  // Another program took the clipboard: what we offered is no longer on it.
  FClipboard.clear();
}

// Returns the awaited event in out, or false after the timeout. The deadline is set once on entry,
// so serving other events does not extend it. Events that SelectionTraffic rejects stay queued for
// the normal event loop.
bool TX11WindowSystem::WaitForSelectionEvent(int type, Window window, Atom atom, XEvent& out) {
  TAwaited awaited{type, window, atom};
  const auto deadline = std::chrono::steady_clock::now() + ClipboardTimeout;
  for (;;) {
    XEvent event;
    while (XCheckIfEvent(FDisplay, &event, SelectionTraffic, reinterpret_cast<XPointer>(&awaited))) {
      // The filter also admits property deletions, so a PropertyNotify counts only when it reports
      // a new value; the rest go to HandleEvent.
      const bool wanted = event.type == type &&
                          (type == SelectionNotify || event.xproperty.state == PropertyNewValue);
      if (wanted) {
        out = event;
        AfterRoundTrip();
        return true;
      }
      HandleEvent(event);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
    Flush();
    // The result is not needed: after data, a timeout or an interruption the loop checks the queue
    // and the deadline again.
    poll(&fd, 1, int(left.count()));
  }
  AfterRoundTrip();
  return false;
}

// Fetches one target into data and its actual type into type, which may differ from the target, so
// callers compare them. Each wait has its own timeout, so a long transfer may take more than two
// seconds in all. On failure data may hold only part of the content.
bool TX11WindowSystem::ConvertSelection(Atom selection, Atom target, Time time, std::string& data, Atom& type) {
  const Atom property = FAtoms.SELECTION;
  // Removes any value left by an earlier conversion, so it cannot be taken for this answer.
  XDeleteProperty(FDisplay, FClipboardWindow, property);
  XConvertSelection(FDisplay, selection, target, property, FClipboardWindow, time);
  XEvent event;
  if (!WaitForSelectionEvent(SelectionNotify, FClipboardWindow, property, event) ||
      event.xselection.property == 0)
    return false;
  // Reads and deletes the property; the deletion asks an incremental sender for its next piece.
  auto readProperty = [&](std::string& bytes, Atom& propertyType) {
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    // The length is in four-byte units and large enough to take the whole value at once; the
    // server deletes the property only when nothing remains unread.
    if (XGetWindowProperty(FDisplay, FClipboardWindow, property, 0, LONG_MAX / 4, True,
                           AnyPropertyType, &propertyType, &format, &count, &after, &value) != Success)
      return false;
    // Items of format 16 and 32 arrive as shorts and longs in memory.
    const std::size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
    bytes.assign(reinterpret_cast<const char*>(value), value ? count * unit : 0);
    if (value) XFree(value);
    return true;
  };
  data.clear();
  if (!readProperty(data, type)) return false;
  if (type != FAtoms.INCR) return true;
  // The INCR value only announces a size and is not content. Reading it has already deleted it,
  // which starts the sender.
  data.clear();
  for (;;) {
    if (!WaitForSelectionEvent(PropertyNotify, FClipboardWindow, property, event)) return false;
    std::string piece;
    if (!readProperty(piece, type)) return false;
    if (piece.empty()) return true;
    data += piece;
  }
}

std::vector<std::string> TX11WindowSystem::ClipboardFormats() {
  std::vector<std::string> formats;
  if (OwnClipboard()) {
    for (const TClipboardItem& item : FClipboard) formats.push_back(item.MimeType);
    return formats;
  }
  std::string data;
  Atom type;
  if (!ConvertSelection(FAtoms.CLIPBOARD, FAtoms.TARGETS, CurrentTime, data, type)) return formats;
  // The bytes are C longs, as readProperty stores format 32: 48 bytes are 6 atoms where long has 8
  // bytes.
  std::vector<Atom> targets(data.size() / sizeof(long));
  for (std::size_t i = 0; i < targets.size(); ++i)
    targets[i] = Atom(reinterpret_cast<const long*>(data.data())[i]);
  // Protocol targets and text aliases, left out because they are not formats of their own. The
  // comparison is case-sensitive.
  static const std::vector<std::string> notFormats = {
      "TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "DELETE", "INSERT_SELECTION",
      "INSERT_PROPERTY", "COMPOUND_TEXT", "TEXT", "STRING", "UTF8_STRING", "text/plain",
      "text/plain;charset=UTF-8"};
  // Keeps the owner's order and drops repeats, so several text targets yield one entry.
  auto add = [&](const std::string& format) {
    if (std::find(formats.begin(), formats.end(), format) == formats.end()) formats.push_back(format);
  };
  for (Atom target : targets) {
    if (target == FAtoms.UTF8_STRING || target == FAtoms.TEXT_PLAIN_UTF8 || target == FAtoms.STRING) {
      add(TextMime);
      continue;
    }
    char* name = XGetAtomName(FDisplay, target);
    if (!name) continue;
    std::string format = name;
    XFree(name);
    if (std::find(notFormats.begin(), notFormats.end(), format) == notFormats.end()) add(format);
  }
  AfterRoundTrip();
  return formats;
}

// An empty result can mean an absent format, a refusal, a timeout, an answer of another type or
// truly empty data.
std::string TX11WindowSystem::ClipboardData(const std::string& mimeType) {
  if (OwnClipboard()) {
    for (const TClipboardItem& item : FClipboard)
      if (item.MimeType == mimeType) return item.Data;
    return {};
  }
  std::string data;
  Atom type;
  // Some owners answer every request with the one thing they hold: only data of the type asked
  // for counts.
  if (mimeType == TextMime) {
    // UTF-8 targets come first because STRING cannot hold every character. An owner that never
    // answers costs three timeouts, about 6 seconds.
    for (Atom target : {FAtoms.UTF8_STRING, FAtoms.TEXT_PLAIN_UTF8, FAtoms.STRING})
      if (ConvertSelection(FAtoms.CLIPBOARD, target, CurrentTime, data, type)) {
        // Decoding follows the type received, not the one requested, so an owner answering
        // UTF8_STRING with STRING is still read correctly.
        if (type == FAtoms.STRING) return Latin1ToUtf8(data);
        if (type == FAtoms.UTF8_STRING || type == FAtoms.TEXT_PLAIN_UTF8) return data;
      }
    return {};
  }
  const Atom target = XInternAtom(FDisplay, mimeType.c_str(), False);
  return ConvertSelection(FAtoms.CLIPBOARD, target, CurrentTime, data, type) && type == target ? data : std::string();
}
