#pragma once
// Another program's side of XDND drag and drop, written from the protocol for tests: a window of
// its own on its own connection and thread, which drags data over our windows (enter, position,
// drop, serving the XdndSelection) or takes our drags (answering with a chosen action and fetching
// the dropped data). What it hears is recorded for the test. Include after gtest and the
// framework's headers: this header brings in Xlib and its macros.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TX11DndPeer {
public:
  // A message the peer heard: its type's name and data.
  struct TMessage {
    std::string Type;
    long Data[5];
  };

  // Its window at Bounds, mapped and taking drops (XdndAware 5) when AsTarget.
  TX11DndPeer(int X, int Y, int Width, int Height, bool AsTarget) {
    FDisplay = XOpenDisplay(nullptr);
    if (FDisplay == nullptr) return;
    FWindow = XCreateSimpleWindow(FDisplay, DefaultRootWindow(FDisplay), X, Y, unsigned(Width), unsigned(Height), 0,
                                  0, 0xFFFFFF);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;  // where it is put, whatever manages the screen
    XChangeWindowAttributes(FDisplay, FWindow, CWOverrideRedirect, &attributes);
    if (AsTarget) {
      long version = 5;
      XChangeProperty(FDisplay, FWindow, Intern("XdndAware"), XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&version), 1);
    }
    XMapWindow(FDisplay, FWindow);
    XSync(FDisplay, False);
    FThread = std::thread([this] { Run(); });
  }
  ~TX11DndPeer() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
    if (FDisplay != nullptr) XCloseDisplay(FDisplay);
  }
  TX11DndPeer(const TX11DndPeer&) = delete;
  TX11DndPeer& operator=(const TX11DndPeer&) = delete;

  bool Connected() const { return FDisplay != nullptr; }
  Window Id() const { return FWindow; }

  // ---- as a source ----
  // Offers data under MIME types: owns the XdndSelection and lists the types and allowed actions.
  void Offer(std::vector<std::pair<std::string, std::string>> Data, std::vector<std::string> Actions) {
    Do([this, Data, Actions] {
      FOffered = Data;
      std::vector<Atom> types, actions;
      for (const auto& [type, bytes] : Data) types.push_back(Intern(type.c_str()));
      for (const std::string& action : Actions) actions.push_back(Intern(action.c_str()));
      XChangeProperty(FDisplay, FWindow, Intern("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(types.data()), int(types.size()));
      XChangeProperty(FDisplay, FWindow, Intern("XdndActionList"), XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(actions.data()), int(actions.size()));
      XSetSelectionOwner(FDisplay, Intern("XdndSelection"), FWindow, CurrentTime);
    });
  }
  // Sends one of the protocol's messages to a window: the peer's window first, then Data.
  void Send(Window To, const std::string& Type, std::vector<long> Data) {
    Do([this, To, Type, Data] {
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = To;
      event.xclient.message_type = Intern(Type.c_str());
      event.xclient.format = 32;
      event.xclient.data.l[0] = long(FWindow);
      for (std::size_t i = 0; i < Data.size() && i < 4; ++i) event.xclient.data.l[i + 1] = Data[i];
      XSendEvent(FDisplay, To, False, NoEventMask, &event);
      XFlush(FDisplay);
    });
  }

  // ---- as a target ----
  // The action its status and finished messages name (empty: it refuses).
  void AnswerWith(const std::string& Action) {
    std::lock_guard lock(FLock);
    FAnswer = Action;
  }

  // ---- what it heard ----
  std::vector<TMessage> Heard() {
    std::lock_guard lock(FLock);
    return FHeard;
  }
  bool HeardA(const std::string& Type) {
    for (const TMessage& message : Heard())
      if (message.Type == Type) return true;
    return false;
  }
  TMessage Last(const std::string& Type) {
    TMessage last{};
    for (const TMessage& message : Heard())
      if (message.Type == Type) last = message;
    return last;
  }
  // The data its drop fetched, and the types the enter message listed.
  std::string Fetched() {
    std::lock_guard lock(FLock);
    return FFetched;
  }
  bool FetchDone() { return FFetchDone; }
  // An atom's name, on the peer's connection (from the test's thread, while the peer runs: a
  // connection of its own keeps the two threads apart).
  std::string Name(long Value) {
    std::string name;
    Display* display = XOpenDisplay(nullptr);
    if (char* text = Value != 0 ? XGetAtomName(display, Atom(Value)) : nullptr) {
      name = text;
      XFree(text);
    }
    XCloseDisplay(display);
    return name;
  }
  long AtomOf(const std::string& Name) {
    Display* display = XOpenDisplay(nullptr);
    const long atom = long(XInternAtom(display, Name.c_str(), False));
    XCloseDisplay(display);
    return atom;
  }

private:
  Atom Intern(const char* Name) { return XInternAtom(FDisplay, Name, False); }

  // Runs on the peer's thread, which alone uses its connection.
  void Do(std::function<void()> Job) {
    std::lock_guard lock(FLock);
    FJobs.push_back(std::move(Job));
  }

  void Run() {
    while (!FStop) {
      std::vector<std::function<void()>> jobs;
      {
        std::lock_guard lock(FLock);
        jobs.swap(FJobs);
      }
      for (auto& job : jobs) job();
      while (XPending(FDisplay) > 0) {
        XEvent event;
        XNextEvent(FDisplay, &event);
        Handle(event);
      }
      pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
      poll(&fd, 1, 5);
    }
  }

  void Handle(XEvent& Event) {
    if (Event.type == SelectionRequest) return Serve(Event.xselectionrequest);
    if (Event.type == SelectionNotify) return ReadDropped(Event.xselection);
    if (Event.type != ClientMessage) return;
    const XClientMessageEvent& message = Event.xclient;
    char* name = XGetAtomName(FDisplay, message.message_type);
    TMessage heard{name != nullptr ? name : "", {}};
    if (name != nullptr) XFree(name);
    for (int i = 0; i < 5; ++i) heard.Data[i] = message.data.l[i];
    std::string answer;
    {
      std::lock_guard lock(FLock);
      FHeard.push_back(heard);
      answer = FAnswer;
    }
    const Window source = Window(message.data.l[0]);
    const long action = answer.empty() ? 0 : long(Intern(answer.c_str()));
    if (heard.Type == "XdndPosition") Reply(source, "XdndStatus", {answer.empty() ? 0 : 1, 0, 0, action});
    if (heard.Type == "XdndDrop") {
      FDropSource = source;
      XConvertSelection(FDisplay, Intern("XdndSelection"), Intern("text/uri-list"), Intern("PEER_DROP"), FWindow,
                        Time(message.data.l[2]));
      XFlush(FDisplay);
    }
  }

  void Reply(Window To, const char* Type, std::vector<long> Data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = To;
    event.xclient.message_type = Intern(Type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(FWindow);
    for (std::size_t i = 0; i < Data.size() && i < 4; ++i) event.xclient.data.l[i + 1] = Data[i];
    XSendEvent(FDisplay, To, False, NoEventMask, &event);
    XFlush(FDisplay);
  }

  void ReadDropped(const XSelectionEvent& Event) {
    std::string data;
    if (Event.property != 0) {
      Atom type;
      int format;
      unsigned long count, after;
      unsigned char* value = nullptr;
      XGetWindowProperty(FDisplay, FWindow, Event.property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                         &after, &value);
      if (value != nullptr) {
        data.assign(reinterpret_cast<char*>(value), count);
        XFree(value);
      }
    }
    std::string answer;
    {
      std::lock_guard lock(FLock);
      FFetched = data;
      answer = FAnswer;
    }
    Reply(FDropSource, "XdndFinished", {data.empty() ? 0 : 1, data.empty() || answer.empty() ? 0 : long(Intern(answer.c_str()))});
    FFetchDone = true;
  }

  void Serve(const XSelectionRequestEvent& Request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = Request.requestor;
    reply.xselection.selection = Request.selection;
    reply.xselection.target = Request.target;
    reply.xselection.time = Request.time;
    for (const auto& [type, bytes] : FOffered)
      if (Intern(type.c_str()) == Request.target) {
        XChangeProperty(FDisplay, Request.requestor, Request.property, Request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
        reply.xselection.property = Request.property;
      }
    XSendEvent(FDisplay, Request.requestor, False, 0, &reply);
    XFlush(FDisplay);
  }

  Display* FDisplay = nullptr;
  Window FWindow = 0;
  std::thread FThread;
  std::atomic<bool> FStop = false;
  std::atomic<bool> FFetchDone = false;
  std::mutex FLock;
  std::vector<std::function<void()>> FJobs;
  std::vector<TMessage> FHeard;
  std::vector<std::pair<std::string, std::string>> FOffered;
  std::string FAnswer;
  std::string FFetched;
  Window FDropSource = 0;
};
