// The shell-style drag loop over our own windows, driven by the real mouse and keys: a drag from
// one window over two registered ones, effects by modifier keys, cancelling, windows without a
// target, the resting pointer, registration and its errors, and media handed over.

#include <functional>
#include <memory>
#include <string>

#include "platform/controls/ActiveX.h"
#include "platform/controls/Clipbrd.h"
#include "platform/system/Clock.h"
#include "platform/system/OsError.h"
#include "tests/platform/controls/ControlTreeFixture.h"

namespace {

// Counts its references without freeing itself, so a test can see they come back.
template <class I>
class TCounted : public I {
public:
  // Answers for IUnknown and the one interface it implements. A pointer handed out counts as a
  // reference, which the caller has to release; on failure the caller gets null.
  HRESULT QueryInterface(const TGUID& iid, void** obj) override {
    if (iid == IUnknown::IID || iid == I::IID) {
      *obj = static_cast<I*>(this);
      this->_AddRef();
      return S_OK;
    }
    *obj = nullptr;
    return E_NOINTERFACE;
  }
  Integer _AddRef() override { return ++Refs; }
  // Reaching zero deletes nothing, so these objects can be locals or fixture members. A count back
  // at its earlier value proves that each reference taken was returned.
  Integer _Release() override { return --Refs; }
  Integer Refs = 0;
};

// Offers one text in a registered format over global memory.
class TTestDataObject : public TCounted<IDataObject> {
public:
  // Registering the same name again gives the same number, which is how the drop target below
  // finds this format without knowing this object.
  TTestDataObject() : Format(RegisterClipboardFormat(u"Drag Test Text")) {}
  // Hands out a fresh block on each call, exactly as long as the text and without a terminator.
  // The medium names no owner, so the receiver has to free the block through ReleaseStgMedium.
  HRESULT GetData(const FORMATETC* F, STGMEDIUM* Medium) override {
    if (const HRESULT r = QueryGetData(F); r != S_OK) return r;
    HGLOBAL block = GlobalAlloc(GHND, Text.size());
    // GHND memory is movable: the handle is not an address, and the block has to be locked to be
    // written.
    std::copy(Text.begin(), Text.end(), static_cast<char*>(GlobalLock(block)));
    GlobalUnlock(block);
    *Medium = STGMEDIUM{TYMED_HGLOBAL, block, nullptr};
    return S_OK;
  }
  HRESULT GetDataHere(const FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  // Checks format and aspect first, then the medium. tymed is a set of bits, so a request that
  // accepts several media succeeds as long as global memory is among them.
  HRESULT QueryGetData(const FORMATETC* F) override {
    if (F->cfFormat != Format || F->dwAspect != DVASPECT_CONTENT) return DV_E_FORMATETC;
    return (F->tymed & TYMED_HGLOBAL) != 0 ? S_OK : DV_E_TYMED;
  }
  HRESULT GetCanonicalFormatEtc(const FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT SetData(const FORMATETC*, STGMEDIUM*, bool) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT DAdvise(const FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

  const Word Format;
  const std::string Text = "dragged text";
};

// The letters follow the table's order, not the order of pressing: left button with Ctrl and Shift
// is always "LSC". No key or button at all is "-".
std::string Keys(DWORD State) {
  std::string s;
  const std::pair<DWORD, char> flags[] = {{MK_LBUTTON, 'L'}, {MK_RBUTTON, 'R'}, {MK_MBUTTON, 'M'},
                                          {MK_SHIFT, 'S'},   {MK_CONTROL, 'C'}, {MK_ALT, 'A'}};
  for (auto [bit, letter] : flags)
    if (State & bit) s += letter;
  return s.empty() ? "-" : s;
}

// A source started by the left button: Esc or another button cancels, releasing it drops.
class TTestDropSource : public TCounted<IDropSource> {
public:
  // Cancelling is tested before dropping, so a release of the left button while another is down
  // still cancels. Each question is logged first, for example as "Esc L" or "LR".
  HRESULT QueryContinueDrag(bool Escape, DWORD KeyState) override {
    Asked.push_back((Escape ? "Esc " : "") + Keys(KeyState));
    if (Escape || (KeyState & (MK_RBUTTON | MK_MBUTTON)) != 0) return DRAGDROP_S_CANCEL;
    return (KeyState & MK_LBUTTON) != 0 ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT GiveFeedback(DWORD Effect) override {
    Feedback.push_back(Effect);
    // Leaves the choice of cursor to the drag loop, which is what the checks for crDrag and
    // crNoDrop look at.
    return DRAGDROP_S_USEDEFAULTCURSORS;
  }
  std::vector<std::string> Asked;
  std::vector<DWORD> Feedback;
};

// A target answering by the keys as the desktop's convention has it (Ctrl copies, Ctrl+Shift or
// Alt links, else move), whatever the source allows; it reads the text on a drop.
class TTestDropTarget : public TCounted<IDropTarget> {
public:
  // The log is held by reference, so several targets can write into one list and the order between
  // leaving one and entering the next can be checked.
  TTestDropTarget(const char* AName, std::vector<std::string>& ALog) : Name(AName), Log(ALog) {}
  HRESULT DragEnter(IDataObject*, DWORD KeyState, TPoint P, DWORD* Effect) override {
    return Answer("Enter", KeyState, P, Effect);
  }
  HRESULT DragOver(DWORD KeyState, TPoint P, DWORD* Effect) override { return Answer("Over", KeyState, P, Effect); }
  HRESULT DragLeave() override {
    Log.push_back(Name + ":Leave");
    return S_OK;
  }
  // Answer goes first: it sets the effect and adds the line to which the text is then appended. If
  // the data is refused, the line stays without a text.
  HRESULT Drop(IDataObject* Data, DWORD KeyState, TPoint P, DWORD* Effect) override {
    Answer("Drop", KeyState, P, Effect);
    FORMATETC format{ReadFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium;
    if (Data->GetData(&format, &medium) == S_OK) {
      // The block has no terminator, so its length has to come from GlobalSize.
      Log.back() += " \"" + std::string(static_cast<const char*>(GlobalLock(medium.hGlobal)), GlobalSize(medium.hGlobal)) + "\"";
      GlobalUnlock(medium.hGlobal);
      // The medium came from GetData and belongs to the receiver, who must release it once
      // unlocked.
      ReleaseStgMedium(&medium);
    }
    return S_OK;
  }

  std::string Name;
  std::vector<std::string>& Log;
  TPoint Origin;  // where the log's points count from (the window's client origin on screen)
  const Word ReadFormat = RegisterClipboardFormat(u"Drag Test Text");  // what a drop reads

private:
  // Shared by entering, moving over and dropping. Ctrl with Shift is tested before Ctrl alone, or
  // linking would come out as copying. The allowed effects passed in are overwritten, so keeping
  // within them is left to the caller.
  HRESULT Answer(const char* Step, DWORD KeyState, TPoint P, DWORD* Effect) {
    const bool ctrl = KeyState & MK_CONTROL, shift = KeyState & MK_SHIFT;
    *Effect = (ctrl && shift) || (KeyState & MK_ALT) ? DROPEFFECT_LINK : ctrl ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    Log.push_back(Name + ":" + Step + " " + Keys(KeyState) + " " + std::to_string(P.X - Origin.X) + "," +
                  std::to_string(P.Y - Origin.Y));
    return S_OK;
  }
};

// Four windows on Top: A starts drags, B (with a child window) and C have targets, D has none.
// DoDragDrop returns only when the drag is over, so the steps of a test are queued beforehand and
// run inside its loop; results and log are compared afterwards.
class OleDragDropTest : public ControlTreeTest {
protected:
  void SetUp() override {
    ControlTreeTest::SetUp();
    A = Add<TProbeWindow>(Top, Bounds(10, 10, 60, 60), clBlue, u"A");
    B = Add<TProbeWindow>(Top, Bounds(80, 10, 80, 80), clGreen, u"B");
    BChild = Add<TProbeWindow>(B, Bounds(40, 40, 30, 30), clYellow, u"BChild");
    C = Add<TProbeWindow>(Top, Bounds(180, 10, 80, 80), clRed, u"C");
    D = Add<TProbeWindow>(Top, Bounds(80, 110, 80, 60), clGray, u"D");
    ShowTop();
    // Taken once the windows are shown, since targets get screen points. With the origin
    // subtracted, the log shows the same client coordinates that the tests pass to the driver.
    TargetB.Origin = B->ClientToScreen(TPoint(0, 0));
    TargetC.Origin = C->ClientToScreen(TPoint(0, 0));
    // The registration keeps one reference, so a registered target at rest has Refs of 1.
    ASSERT_EQ(RegisterDragDrop(B->Handle(), &TargetB), S_OK);
    ASSERT_EQ(RegisterDragDrop(C->Handle(), &TargetC), S_OK);
    // A starts the drag when the pointer moves with the left button down, as a list does.
    A->OnMouseMove = [this](TObject*, TShiftState Shift, Integer, Integer) {
      if (!Shift.Contains(ssLeft) || Started) return;
      // Set before the call, because the loop handles further messages before it returns, and a
      // move must not start a second drag from within the first.
      Started = true;
      Result = DoDragDrop(&Data, &Source, Allowed, &Effect);
    };
  }
  void TearDown() override {
    // The answers are ignored, as a test may have revoked a target already. Both targets are
    // members of this fixture, so the registrations must not outlast it.
    RevokeDragDrop(B->Handle());
    RevokeDragDrop(C->Handle());
    ControlTreeTest::TearDown();
  }

  // Presses on A and moves: the drag starts and Steps run inside its loop.
  void DragFromA(std::function<void()> Steps) {
    // Cleared for tests that drag several times; otherwise the handler on A would refuse to start
    // again and the logs would run together.
    Started = false;
    Log.clear();
    Source.Asked.clear();
    Source.Feedback.clear();
    TTestDriver::MouseDown(A, 10, 10);
    // Has to be queued before the move. That move starts the drag and comes back only when the
    // drag has ended, so steps written after it would run too late.
    TTestDriver::Schedule(std::move(Steps));
    TTestDriver::MouseMove(A, 20, 10);
    // Fails here if no drag began, since the results would then be left over from before.
    ASSERT_TRUE(Started);
  }
  static TCursor Cursor() { return HeadlessWindowSystem()->CurrentCursor(); }

  // Timers only fire when a test moves this clock.
  TTestClock Clock;
  TProbeWindow *A = nullptr, *B = nullptr, *BChild = nullptr, *C = nullptr, *D = nullptr;
  std::vector<std::string> Log;
  TTestDataObject Data;
  TTestDropSource Source;
  TTestDropTarget TargetB{"B", Log};
  TTestDropTarget TargetC{"C", Log};
  // All three effects together make 7, the number used for them in the tests below.
  DWORD Allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  bool Started = false;
  // This and the effect start at values that none of the expected outcomes has, so a drag that
  // never reports back is noticed.
  HRESULT Result = E_FAIL;
  DWORD Effect = 0xFFFF;
};

TEST_F(OleDragDropTest, ADragOverTwoTargetsEntersLeavesAndDropsOnTheSecond) {
  DragFromA([this] {
    EXPECT_EQ(Cursor(), crNoDrop);  // over A, which takes no drops
    // Forgets the messages from before, so that the check for WM_MOUSEMOVE covers only moves made
    // during the drag.
    B->Messages.clear();
    TTestDriver::MouseMove(B, 10, 10);
    EXPECT_EQ(Cursor(), crDrag);
    EXPECT_EQ(TargetB.Refs, 2);  // the registration's and the loop's
    TTestDriver::MouseMove(B, 12, 11);
    EXPECT_FALSE(B->Got(WM_MOUSEMOVE));  // the loop holds the mouse
    TTestDriver::MouseMove(C, 5, 5);
    TTestDriver::MouseUp(C, 6, 7);
  });
  EXPECT_EQ(Result, DRAGDROP_S_DROP);
  EXPECT_EQ(Effect, DROPEFFECT_MOVE);
  // B is left before C is entered. The release is a drop without an Over first, and its key state
  // no longer has the left button.
  EXPECT_EQ(Log, (std::vector<std::string>{"B:Enter L 10,10", "B:Over L 12,11", "B:Leave", "C:Enter L 5,5",
                                           "C:Drop - 6,7 \"dragged text\""}));
  // One question at the start over A, one for each of the three moves, and "-" for the release.
  // Feedback has one entry fewer, because the last question ended the drag.
  EXPECT_EQ(Source.Asked, (std::vector<std::string>{"L", "L", "L", "L", "-"}));
  EXPECT_EQ(Source.Feedback, (std::vector<DWORD>{DROPEFFECT_NONE, DROPEFFECT_MOVE, DROPEFFECT_MOVE, DROPEFFECT_MOVE}));
  EXPECT_EQ(GetCapture(), nullptr);
  // The loop has returned its reference to the target; the registration still holds one until
  // TearDown.
  EXPECT_EQ(TargetB.Refs, 1);
  EXPECT_EQ(TargetC.Refs, 1);
  EXPECT_EQ(Data.Refs, 0);
  EXPECT_EQ(Source.Refs, 0);
}

TEST_F(OleDragDropTest, TheModifierKeysReachTheTargetAndTheEffectStaysWithinTheAllowedOnes) {
  struct TCase {
    TShiftState Shift;
    DWORD Allowed;
    DWORD Effect;
    std::vector<std::string> Log;
  };
  const TCase cases[] = {
      {{}, 7, DROPEFFECT_MOVE, {"C:Enter L 5,5", "C:Drop - 5,5 \"dragged text\""}},
      {{ssCtrl}, 7, DROPEFFECT_COPY, {"C:Enter LC 5,5", "C:Drop C 5,5 \"dragged text\""}},
      {{ssCtrl, ssShift}, 7, DROPEFFECT_LINK, {"C:Enter LSC 5,5", "C:Drop SC 5,5 \"dragged text\""}},
      {{ssAlt}, 7, DROPEFFECT_LINK, {"C:Enter LA 5,5", "C:Drop A 5,5 \"dragged text\""}},
      // The target wants to move what may only be copied: nothing is dropped.
      {{}, DROPEFFECT_COPY, DROPEFFECT_NONE, {"C:Enter L 5,5", "C:Leave"}},
  };
  // The last case has the target ask for a move, 2, where only a copy, 1, is allowed. They share
  // no bit, so the effect is none and the release becomes a Leave in place of a Drop.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Log.front() + " allowed " + std::to_string(c.Allowed));
    Allowed = c.Allowed;
    DragFromA([&] {
      TTestDriver::MouseMove(C, 5, 5, c.Shift);
      // The modifiers go with the release too, because the target decides again on the drop from
      // the keys held then.
      TTestDriver::MouseUp(C, 5, 5, mbLeft, c.Shift);
    });
    // The result tells how the loop ended, not whether anything was taken; only the effect shows
    // that the last case dropped nothing.
    EXPECT_EQ(Result, DRAGDROP_S_DROP);
    EXPECT_EQ(Effect, c.Effect);
    EXPECT_EQ(Log, c.Log);
    EXPECT_EQ(Source.Feedback.back(), c.Effect);
  }
}

TEST_F(OleDragDropTest, AModifierPressedWhileThePointerRestsAsksTheTargetAgain) {
  DragFromA([this] {
    TTestDriver::MouseMove(C, 5, 5);
    // The pointer has not moved, yet the target gets another Over at the same point, as the effect
    // may change with the keys.
    TTestDriver::KeyDown(VK_CONTROL, {ssCtrl});
    EXPECT_EQ(Source.Feedback.back(), DROPEFFECT_COPY);
    // Letting go of Ctrl asks once more and turns the copy back into a move, which is what the
    // drop then carries out.
    TTestDriver::KeyUp(VK_CONTROL);
    TTestDriver::MouseUp(C, 5, 5);
  });
  EXPECT_EQ(Log, (std::vector<std::string>{"C:Enter L 5,5", "C:Over LC 5,5", "C:Over L 5,5",
                                           "C:Drop - 5,5 \"dragged text\""}));
  EXPECT_EQ(Effect, DROPEFFECT_MOVE);
}

TEST_F(OleDragDropTest, EscOrTheOtherButtonCancelsAndTheTargetIsLeft) {
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Esc" : "right button");
    DragFromA([&] {
      TTestDriver::MouseMove(B, 10, 10);
      if (escape) TTestDriver::Key(VK_ESCAPE);
      else TTestDriver::MouseDown(B, 10, 10, mbRight);
    });
    // The loop ended while the buttons were still down in the driver. Both are released here, so
    // that the second round starts with none pressed.
    if (!escape) TTestDriver::MouseUp(B, 10, 10, mbRight);
    TTestDriver::MouseUp(B, 10, 10);
    EXPECT_EQ(Result, DRAGDROP_S_CANCEL);
    EXPECT_EQ(Effect, DROPEFFECT_NONE);
    // The driver moves to where it presses first.
    const std::vector<std::string> expected =
        escape ? std::vector<std::string>{"B:Enter L 10,10", "B:Leave"}
               : std::vector<std::string>{"B:Enter L 10,10", "B:Over L 10,10", "B:Leave"};
    EXPECT_EQ(Log, expected);
    // The left button is still held in both cases. Esc or the added right button is what ends the
    // drag.
    EXPECT_EQ(Source.Asked.back(), escape ? "Esc L" : "LR");
    EXPECT_EQ(TargetB.Refs, 1);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(OleDragDropTest, AChildWindowDropsOnItsParentsTargetAndAWindowWithoutOneTakesNothing) {
  DragFromA([this] {
    // The child has no target of its own, so the search goes up to B, which gets the point in its
    // own terms: 40+5 in both directions.
    TTestDriver::MouseMove(BChild, 5, 5);  // B's (45, 45)
    TTestDriver::MouseMove(B, 10, 10);
    // D has no target and neither has a parent of it, so B is left and nothing is entered.
    TTestDriver::MouseMove(D, 5, 5);
    EXPECT_EQ(Cursor(), crNoDrop);
    TTestDriver::MouseUp(D, 6, 6);
  });
  EXPECT_EQ(Result, DRAGDROP_S_DROP);
  EXPECT_EQ(Effect, DROPEFFECT_NONE);
  // Going from the child to B itself is an Over and not a second Enter, because the target stays
  // the same.
  EXPECT_EQ(Log, (std::vector<std::string>{"B:Enter L 45,45", "B:Over L 10,10", "B:Leave"}));
  EXPECT_EQ(Source.Feedback.back(), DROPEFFECT_NONE);
}

TEST_F(OleDragDropTest, ATargetRevokedMidDragIsStillLeftAndReleased) {
  DragFromA([this] {
    TTestDriver::MouseMove(B, 10, 10);
    // This gives up the registration's reference only. The loop has its own, so B can still be
    // told of the leave when the pointer goes on to C.
    EXPECT_EQ(RevokeDragDrop(B->Handle()), S_OK);
    TTestDriver::MouseMove(C, 5, 5);
    TTestDriver::MouseUp(C, 5, 5);
  });
  EXPECT_EQ(Log, (std::vector<std::string>{"B:Enter L 10,10", "B:Leave", "C:Enter L 5,5",
                                           "C:Drop - 5,5 \"dragged text\""}));
  // Both references are back, the registration's and the loop's.
  EXPECT_EQ(TargetB.Refs, 0);
}

TEST_F(OleDragDropTest, ARestingPointerIsAskedOnTicksAndADragLeftWithoutInputIsCancelled) {
  DragFromA([this] {
    TTestDriver::MouseMove(C, 5, 5);
    // Makes the loop's timer due, and processing messages lets it fire: C gets an Over at the
    // unchanged point without any input.
    Clock.Advance(50);
    TTestDriver::ProcessMessages();
  });
  EXPECT_EQ(Log, (std::vector<std::string>{"C:Enter L 5,5", "C:Over L 5,5", "C:Leave"}));
  // The steps end with the button still down and no more input to come. The loop cancels instead
  // of waiting for ever, and C is left.
  EXPECT_EQ(Result, DRAGDROP_S_CANCEL);
  // Releases the button that the driver still holds down from the start of the drag.
  TTestDriver::MouseUp(C, 5, 5);
}

TEST_F(OleDragDropTest, BadArgumentsAndRegistrationsAreRefused) {
  TTestDropTarget other("X", Log);
  DWORD effect = 0;
  EXPECT_EQ(DoDragDrop(nullptr, &Source, 7, &effect), E_INVALIDARG);
  EXPECT_EQ(DoDragDrop(&Data, nullptr, 7, &effect), E_INVALIDARG);
  EXPECT_EQ(DoDragDrop(&Data, &Source, 7, nullptr), E_INVALIDARG);
  // Bad arguments are refused before the loop begins, so the source was never asked.
  EXPECT_TRUE(Source.Asked.empty());

  // A handle that belongs to no window, unlike D, which exists but has no target. The two are told
  // apart by their error codes.
  const HWND unknown = reinterpret_cast<HWND>(std::uintptr_t{0x7FFFFFF0});
  EXPECT_EQ(RegisterDragDrop(D->Handle(), nullptr), E_INVALIDARG);
  EXPECT_EQ(RegisterDragDrop(unknown, &other), DRAGDROP_E_INVALIDHWND);
  EXPECT_EQ(RegisterDragDrop(B->Handle(), &other), DRAGDROP_E_ALREADYREGISTERED);
  // Neither the unknown window nor the one already registered may keep a reference to the refused
  // target.
  EXPECT_EQ(other.Refs, 0);
  EXPECT_EQ(RevokeDragDrop(D->Handle()), DRAGDROP_E_NOTREGISTERED);
  EXPECT_EQ(RevokeDragDrop(unknown), DRAGDROP_E_INVALIDHWND);

  // A window that goes before its target is revoked still gives the reference back.
  const HWND d = D->Handle();
  EXPECT_EQ(RegisterDragDrop(d, &other), S_OK);
  EXPECT_EQ(other.Refs, 1);
  // Only the handle saved above can be used from here on, as the control is gone.
  delete D;
  // Works once more even though the window no longer exists. After that nothing is known of the
  // handle, so the next call reports an invalid window, not a missing registration.
  EXPECT_EQ(RevokeDragDrop(d), S_OK);
  EXPECT_EQ(other.Refs, 0);
  EXPECT_EQ(RevokeDragDrop(d), DRAGDROP_E_INVALIDHWND);
}

// Another program's drag as the window system reports it: its types and data by MIME name.
struct TForeignTestData : TForeignDragData {
  // The first type bears the same name as the clipboard format that the targets read, which is
  // what connects the two.
  std::vector<std::string> Types() const override { return {"Drag Test Text", "text/plain"}; }
  std::string Data(const std::string& MimeType) override {
    // Counts every request, also one for a type that yields nothing, so a fetch made too early
    // would be seen.
    ++Fetched;
    return MimeType == "Drag Test Text" ? "from afar" : "";
  }
  int Fetched = 0;
};

TEST_F(OleDragDropTest, AnotherProgramsDragReachesTheTargetUnderThePointerWithinItsAllowedEffects) {
  TForeignDropSink* sink = ForeignDropSink();
  ASSERT_NE(sink, nullptr) << "registering a target makes the targets the receiver of other programs' drags";
  TForeignTestData foreign;
  const DWORD all = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  // A has no target, so the answer is none and the log gets no line.
  EXPECT_EQ(sink->ForeignDragOver(foreign, A->ClientToScreen(TPoint(5, 5)), MK_LBUTTON, all), DWORD{DROPEFFECT_NONE});
  EXPECT_EQ(sink->ForeignDragOver(foreign, B->ClientToScreen(TPoint(10, 10)), MK_LBUTTON | MK_CONTROL, all),
            DWORD{DROPEFFECT_COPY});
  // As in a drag of our own, the target under the pointer is held by a second reference besides
  // the registration's.
  EXPECT_EQ(TargetB.Refs, 2);
  // The target's move is not among the effects the other program allows.
  EXPECT_EQ(sink->ForeignDragOver(foreign, C->ClientToScreen(TPoint(5, 5)), MK_LBUTTON, DROPEFFECT_COPY),
            DWORD{DROPEFFECT_NONE});
  // C wants a move but only copying is allowed, so the drop turns into a Leave and the data is not
  // touched. The drag ends with it, which is why C is entered anew afterwards.
  EXPECT_EQ(sink->ForeignDrop(foreign, C->ClientToScreen(TPoint(5, 5)), 0, DROPEFFECT_COPY), DWORD{DROPEFFECT_NONE});
  EXPECT_EQ(foreign.Fetched, 0) << "nothing dropped, nothing fetched";
  // A drop where the target takes it: it reads the other program's data by the format's name.
  EXPECT_EQ(sink->ForeignDragOver(foreign, C->ClientToScreen(TPoint(5, 5)), MK_LBUTTON, all), DWORD{DROPEFFECT_MOVE});
  EXPECT_EQ(sink->ForeignDrop(foreign, C->ClientToScreen(TPoint(6, 7)), 0, all), DWORD{DROPEFFECT_MOVE});
  EXPECT_EQ(Log, (std::vector<std::string>{"B:Enter LC 10,10", "B:Leave", "C:Enter L 5,5", "C:Leave", "C:Enter L 5,5",
                                           "C:Drop - 6,7 \"from afar\""}));
  // One fetch for the one drop that was accepted; entering and moving over asked for nothing.
  EXPECT_EQ(foreign.Fetched, 1);
  // A drag that leaves: the target under it hears so and every reference comes back.
  sink->ForeignDragOver(foreign, B->ClientToScreen(TPoint(1, 1)), MK_LBUTTON, all);
  // Ends the drag without a drop, so the target must be left and the reference held for it
  // returned.
  sink->ForeignDragLeave();
  EXPECT_EQ(Log.back(), "B:Leave");
  EXPECT_EQ(TargetB.Refs, 1);
  EXPECT_EQ(TargetC.Refs, 1);
}

TEST_F(OleDragDropTest, ReleasingAMediumFreesItsMemoryOrReleasesItsOwner) {
  FORMATETC format{Data.Format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium;
  ASSERT_EQ(Data.GetData(&format, &medium), S_OK);
  // Saved because releasing clears the handle in the medium, and the test still has to ask about
  // the block.
  const HGLOBAL block = medium.hGlobal;
  EXPECT_EQ(GlobalSize(block), Data.Text.size());
  // The medium names no owner, so this frees the memory itself. GlobalSize then answers 0 and sets
  // ERROR_INVALID_HANDLE.
  ReleaseStgMedium(&medium);
  EXPECT_EQ(medium.hGlobal, nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  // With an owner, the owner frees the memory: only its reference goes.
  ASSERT_EQ(Data.GetData(&format, &medium), S_OK);
  const HGLOBAL owned = medium.hGlobal;
  // The reference that the medium will hold has to be counted first; ReleaseStgMedium gives it
  // back, which brings Refs to 0 again.
  Data._AddRef();
  medium.pUnkForRelease = &Data;
  ReleaseStgMedium(&medium);
  EXPECT_EQ(Data.Refs, 0);
  EXPECT_EQ(GlobalSize(owned), Data.Text.size());
  // The owner here does not free the block, so the test does. GlobalFree answers null on success,
  // which also shows that the block was still there.
  EXPECT_EQ(GlobalFree(owned), nullptr);
}

}  // namespace
