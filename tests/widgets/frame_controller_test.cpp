// The framed-control contract and the frame controller: settings pushed by notification bits,
// batched updates, colours that follow focus and state, the frame in the non-client area, and
// the settings written to and read back from the settings store (checked with crudini).

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "tests/platform/TestSupport.h"
#include "tests/widgets/RegistryFixture.h"
#include "widgets/RzFramedControl.h"

using namespace Rz;

namespace {

// A minimal framed control for the tests below, which register it with a controller, read its
// colours and pixels, and pass it through ComponentToText and ReadComponentText. It adds a
// read-only switch that a test sets by hand and a counter that tells a repeated push from a value
// that merely stayed the same.
class TFramedProbe : public TRzFramedControl<TCustomControl> {
  PUBLISHED_CLASS(TFramedProbe)
  explicit TFramedProbe(TComponent* Owner) : TRzFramedControl(Owner) {
    SetExStyle(ExStyle() | WS_EX_CLIENTEDGE);  // a two-pixel frame to paint over
    SetTabStop(true);
    // The tests count on this starting state: clWindow is the colour a fresh probe shows, and
    // ParentColor is off, so it is not written to the form text until a test turns it on.
    SetParentColor(false);
    SetColor(clWindow);
  }
  // Reports a plain field, so setting ReadOnly notifies nobody. A test must call UpdateColors()
  // afterwards for the shown colour to change.
  bool IsReadOnly() const override { return ReadOnly; }
  // Counts each call before passing it on, whether it comes from the controller or straight from a
  // test, even when the colour is the one already set.
  void SetFrameColor(TColor Value) override {
    ++FrameColorPushes;
    TRzFramedControl::SetFrameColor(Value);
  }
  bool ReadOnly = false;
  int FrameColorPushes = 0;
};

// The class description is built once, on the first call, and shared by all probes. The frame
// properties published here are the ones the text tests look for.
const TClassInfo& TFramedProbe::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TFramedProbe, TCustomControl> b(u"TFramedProbe");
    PublishFrameProperties(b, fpuReadOnlyColors | fpuFlatButtons);
    return b.Build();
  }();
  return info;
}

// A control with its own border model: it is told, and reads the settings itself.
class TCustomFramed : public TGraphicControl, public IRzCustomFramingNotification {
public:
  using TGraphicControl::TGraphicControl;
  void CustomFramingChanged() override { ++Told; }
  // Both bases declare the interface methods, so the query is passed on to the component's own
  // implementation.
  HRESULT QueryInterface(const TGUID& iid, void** obj) override { return TComponent::QueryInterface(iid, obj); }
  // The -1 results mean that references are not counted: holding the interface does not keep the
  // control alive, and it goes when it is deleted.
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  int Told = 0;

protected:
  // Answers for the framing interface itself and leaves the other ids to the base class. The cast
  // is needed because the interface part lies at another address than the control, so a bare this
  // stored through the void pointer would be read as the wrong type.
  bool GetInterface(const TGUID& iid, void** obj) override {
    if (iid == IRzCustomFramingNotification::IID) {
      *obj = static_cast<IRzCustomFramingNotification*>(this);
      return true;
    }
    return TGraphicControl::GetInterface(iid, obj);
  }
};

// Each test gets a fresh fixture and with it a controller that has no owner, no controls and its
// default settings.
class FrameController : public SimpleControlsTest {
protected:
  // The form owns the probe and Host shows it. The pixel test relies on the default origin of (20,
  // 20); a test that wants two probes apart places the second at (20, 80).
  TFramedProbe* Probe(const TRect& r = Bounds(20, 20, 60, 30)) {
    auto* p = new TFramedProbe(Form);
    p->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    p->SetParent(Host);
    return p;
  }
  TRzFrameController Controller{nullptr};
};

TEST_F(FrameController, RegisteringPushesEverythingOnceAndTheNotificationBitsFilter) {
  auto* a = Probe();
  auto* b = Probe();
  // The filter has to be in place before the controller is attached, because attaching pushes the
  // settings at once.
  b->SetFrameControllerNotifications(AllFrameControllerNotifications - TRzFrameControllerNotifications{fcpFrameColor});
  Controller.SetFrameColor(clRed);
  Controller.SetFrameStyle(fsGroove);
  a->SetFrameController(&Controller);
  b->SetFrameController(&Controller);
  // The repeated call must neither add an entry nor push again: the count below stays at 2 and a's
  // colour pushes stay at 1.
  Controller.AddControl(a);  // already listed
  EXPECT_EQ(Controller.ControlCount(), 2);
  EXPECT_EQ(a->FrameColorPushes, 1);
  EXPECT_EQ(a->FrameColor(), clRed);
  EXPECT_EQ(a->FrameStyle(), fsGroove);
  EXPECT_EQ(b->FrameColor(), clBtnShadow) << "not let through";
  EXPECT_EQ(b->FrameStyle(), fsGroove);
  Controller.SetFrameColor(clBlue);
  EXPECT_EQ(a->FrameColor(), clBlue);
  EXPECT_EQ(a->FrameColorPushes, 2) << "a single setting pushes only itself";
  EXPECT_EQ(b->FrameColor(), clBtnShadow);
  // What the controller governs is not written; b's own frame colour is.
  b->SetFrameColor(clLime);
  const String aText = ComponentToText(a), bText = ComponentToText(b);
  EXPECT_EQ(aText.find(u"FrameColor"), String::npos);
  EXPECT_EQ(aText.find(u"FrameStyle"), String::npos);
  EXPECT_NE(bText.find(u"FrameColor = clLime"), String::npos);
  EXPECT_NE(bText.find(u"FrameController"), String::npos);
  delete a;
  EXPECT_EQ(Controller.ControlCount(), 1) << "a control leaves when it goes";
}

TEST_F(FrameController, ChangesInsideBeginUpdateArePushedOnceByEndUpdate) {
  auto* a = Probe();
  a->SetFrameController(&Controller);
  // Attaching has already pushed the colour, so the count is taken here and only later pushes are
  // measured.
  const int before = a->FrameColorPushes;
  Controller.BeginUpdate();
  Controller.BeginUpdate();
  Controller.SetFrameColor(clRed);
  Controller.SetFrameColor(clGreen);
  EXPECT_EQ(a->FrameColor(), clBtnShadow);
  Controller.EndUpdate();
  EXPECT_EQ(a->FrameColor(), clBtnShadow) << "still inside the outer update";
  // Only the call that closes the outermost update pushes, and it sends the last value: red is
  // never seen, and two changes cost one push.
  Controller.EndUpdate();
  EXPECT_EQ(a->FrameColor(), clGreen);
  EXPECT_EQ(a->FrameColorPushes, before + 1);
}

TEST_F(FrameController, ParentColorIsPushedInsteadOfColourAndCustomControlsAreToldInstead) {
  auto* a = Probe();
  a->SetColor(clYellow);
  Controller.SetColor(clAqua);
  Controller.SetParentColor(true);
  a->SetFrameController(&Controller);
  EXPECT_TRUE(a->ParentColor());
  auto* custom = new TCustomFramed(Form);
  Controller.AddControl(custom);
  // Being added counts as the first notice; the style change below makes the second.
  EXPECT_EQ(custom->Told, 1);
  Controller.SetFrameStyle(fsBump);
  EXPECT_EQ(custom->Told, 2);
  // Hot tracking on the controller brings the frame with it.
  Controller.SetParentColor(false);
  EXPECT_EQ(a->Color(), clAqua) << "the colour follows once ParentColor is off";
  // Neither FrameVisible nor a's own hot tracking is set directly, so the three checks below can
  // only hold through the controller's hot tracking.
  Controller.SetFrameSides({sdTop});
  Controller.SetFrameHotTrack(true);
  EXPECT_TRUE(Controller.FrameVisible());
  EXPECT_TRUE(a->FrameVisible());
  EXPECT_TRUE(a->FrameHotTrack());
  Controller.RemoveControl(custom);
  delete custom;
}

// Starts with a left side only and never asks for a visible frame, so both results come from
// switching hot tracking on.
TEST_F(FrameController, HotTrackingAControlShowsItsFrameOnAllSides) {
  auto* a = Probe();
  a->SetFrameSides({sdLeft});
  a->SetFrameHotTrack(true);
  EXPECT_TRUE(a->FrameVisible());
  EXPECT_EQ(a->FrameSides(), sdAllSides);
}

// Walks one control through its states to pin the precedence: disabled beats read-only, and focus
// beats read-only unless ReadOnlyColorOnFocus is set. The steps build on each other, so their
// order matters.
TEST_F(FrameController, TheColourFollowsFocusStateAndTheUsersChoice) {
  auto* a = Probe();
  auto* b = Probe(Bounds(20, 80, 60, 30));
  a->SetFocusColor(clYellow);
  a->SetDisabledColor(clSilver);
  a->SetReadOnlyColor(clInfoBk);
  EXPECT_EQ(a->Color(), clWindow);
  a->SetFocus();
  EXPECT_EQ(a->Color(), clYellow);
  a->SetColor(clAqua);  // while focused: becomes the colour to return to
  b->SetFocus();
  EXPECT_EQ(a->Color(), clAqua);
  a->ReadOnly = true;
  a->UpdateColors();
  EXPECT_EQ(a->Color(), clInfoBk);
  a->SetFocus();
  EXPECT_EQ(a->Color(), clYellow) << "focus wins over read-only";
  a->SetReadOnlyColorOnFocus(true);
  EXPECT_EQ(a->Color(), clInfoBk);
  b->SetFocus();
  a->SetEnabled(false);
  EXPECT_EQ(a->Color(), clSilver);
  a->SetEnabled(true);
  // ReadOnly is still true from above, so enabling the control returns it to the read-only colour
  // and not to clAqua.
  EXPECT_EQ(a->Color(), clInfoBk);
  // A focus colour equal to the colour follows it; another one stays.
  b->SetColor(clLime);
  EXPECT_EQ(b->FocusColor(), clLime);
  EXPECT_EQ(a->FocusColor(), clYellow);
}

TEST_F(FrameController, TheFocusColourSurvivesAFormRoundTrip) {
  // FocusColor is written only when it differs from Color. ReadBack departs from FocusColor in the
  // last row alone: nothing is written for clWindow beside clWhite, so the new probe's focus
  // colour follows Color and comes back as clWhite.
  struct TCase {
    TColor Color, FocusColor;
    bool Written;
    TColor ReadBack;
  } cases[] = {
      {clYellow, clWindow, true, clWindow},
      {clWindow, clYellow, true, clYellow},
      {clYellow, clYellow, false, clYellow},
      {clWindow, clWindow, false, clWindow},
      {clWhite, clWindow, false, clWhite},  // the same RGB: it follows Color again
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(UTF8Encode(ColorToString(c.Color) + u" " + ColorToString(c.FocusColor)));
    auto* a = Probe();
    a->SetColor(c.Color);
    a->SetFocusColor(c.FocusColor);
    const String text = ComponentToText(a);
    EXPECT_EQ(text.find(u"FocusColor") != String::npos, c.Written) << UTF8Encode(text);
    auto* b = Probe();
    ReadComponentText(b, text);
    EXPECT_EQ(b->Color(), c.Color);
    EXPECT_EQ(b->FocusColor(), c.ReadBack);
    delete a;
    delete b;
  }
}

// A focused, disabled or read-only control shows another colour meanwhile; its form file keeps
// the user's, so that read back the control shows its own colour again.
TEST_F(FrameController, AFormFileGetsTheUsersColourWhateverTheControlShowsMeanwhile) {
  enum TState { sFocused, sDisabled, sReadOnly };
  for (const TState state : {sFocused, sDisabled, sReadOnly}) {
    SCOPED_TRACE(int(state));
    auto* a = Probe();
    auto* other = Probe(Bounds(20, 80, 60, 30));
    a->SetColor(clAqua);
    a->SetFocusColor(clYellow);
    a->SetDisabledColor(clSilver);
    if (state == sFocused) a->SetFocus();
    if (state == sDisabled) a->SetEnabled(false);
    if (state == sReadOnly) {
      a->ReadOnly = true;
      a->UpdateColors();
    }
    // Stops the test if the state changed nothing, since the text check below would then pass
    // without proving that the user's colour was kept apart from the shown one.
    ASSERT_NE(a->Color(), clAqua) << "the state's colour shows";
    const String text = ComponentToText(a);
    // The line break and indent tie the match to the Color property itself; a bare "Color =
    // clAqua" would also match the end of a FocusColor or DisabledColor line.
    EXPECT_NE(text.find(u"\n  Color = clAqua\n"), String::npos) << UTF8Encode(text);
    EXPECT_NE(text.find(u"\n  FocusColor = clYellow\n"), String::npos) << UTF8Encode(text);
    auto* b = Probe();
    ReadComponentText(b, text);
    // The disabled state must not hide the colour being checked, and the control has to be enabled
    // to take the focus below. In the read-only round nothing needs undoing, because b's ReadOnly
    // field starts out false.
    b->SetEnabled(true);
    EXPECT_EQ(b->Color(), clAqua);
    EXPECT_EQ(b->FocusColor(), clYellow);
    b->SetFocus();
    EXPECT_EQ(b->Color(), clYellow);
    delete a;
    delete b;
    delete other;
  }
}

TEST_F(FrameController, ParentColorIsWrittenWhenSetAndNotGovernedByTheController) {
  const TRzFrameControllerNotifications withoutParentColor =
      AllFrameControllerNotifications - TRzFrameControllerNotifications{fcpParentColor};
  // The property is governed only when a controller is attached and fcpParentColor is among the
  // notifications. Rows three and four differ in that bit alone: with it the true value is left
  // out, without it the value is written.
  struct TCase {
    bool ParentColor;
    bool WithController;
    TRzFrameControllerNotifications Notifications;
    bool Written;
  } cases[] = {
      {false, false, AllFrameControllerNotifications, false},
      {true, false, AllFrameControllerNotifications, true},
      {true, true, AllFrameControllerNotifications, false},
      {true, true, withoutParentColor, true},
      {false, true, withoutParentColor, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ParentColor " << c.ParentColor << ", controller " << c.WithController
                                      << ", governed " << c.Notifications.Contains(fcpParentColor));
    auto* a = Probe();
    a->SetFrameControllerNotifications(c.Notifications);
    if (c.WithController) a->SetFrameController(&Controller);
    // Set after the controller is attached, so that the settings pushed on attaching cannot
    // replace the value of the case.
    a->SetParentColor(c.ParentColor);
    const String text = ComponentToText(a);
    EXPECT_EQ(text.find(u"ParentColor") != String::npos, c.Written) << UTF8Encode(text);
    auto* b = Probe();
    ReadComponentText(b, text);
    // With a controller the value may be missing from the text on purpose, as in the third row, so
    // b could not be expected to have it.
    if (!c.WithController) {
      EXPECT_EQ(b->ParentColor(), c.ParentColor);
    }
    delete a;
    delete b;
  }
}

TEST_F(FrameController, TheFrameIsPaintedInTheNonClientAreaUnlessThemesHaveIt) {
  auto* a = Probe(Bounds(20, 20, 60, 30));
  a->SetFrameVisible(true);
  a->SetFrameColor(clRed);
  a->SetFramingPreference(fpCustomFraming);
  // Takes coordinates relative to the probe's outer corner and repaints before each read, so every
  // call sees the current settings. x = 0 and x = 1 are the two pixels of the left frame, and y =
  // 10 keeps clear of the corners.
  auto window = [&](int x, int y) {
    Snap();
    return At(20 + x, 20 + y);
  };
  EXPECT_EQ(window(0, 10), ColorToRGB(clRed)) << "the flat frame";
  EXPECT_EQ(window(1, 10), ColorToRGB(clWindow)) << "the band in the control's colour";
  // Hot: focused with hot tracking, the bold hot frame.
  a->SetFrameHotTrack(true);
  a->SetFrameHotColor(clBlue);
  a->SetFocus();
  EXPECT_EQ(window(0, 10), ColorToRGB(clBlue));
  EXPECT_EQ(window(1, 10), ColorToRGB(clBlue));
  // With themes on and the theme preferred, the platform's border stays.
  SetStyleServices(std::make_unique<TRecordingStyleServices>());
  a->SetFramingPreference(fpXPThemes);
  // Read while the style services are still installed, because the lambda paints; they are then
  // removed so that they do not outlast this test.
  const TColor themed = window(0, 10);
  SetStyleServices(nullptr);
  EXPECT_NE(themed, ColorToRGB(clBlue));
  EXPECT_NE(themed, ColorToRGB(clRed));
}

TEST_F(FrameController, AnOlderFormsFlatFrameIsReadAsHotTracking) {
  RegisterClasses<TRzFrameController>();
  TRzFrameController controller(nullptr);
  ReadComponentText(&controller,
                    u"object FC: TRzFrameController\n  FrameFlat = True\n  FrameFlatStyle = fsGroove\nend\n");
  // The old flag becomes hot tracking, and the old groove style becomes a lowered hot style over a
  // status frame at rest.
  EXPECT_TRUE(controller.FrameHotTrack());
  EXPECT_EQ(controller.FrameStyle(), fsStatus);
  EXPECT_EQ(controller.FrameHotStyle(), fsLowered);
  // FrameFlatStyle begins with the same letters, so this one search shows that neither old name is
  // written back.
  EXPECT_EQ(ComponentToText(&controller).find(u"FrameFlat"), String::npos);
}

// Reads one value with an outside tool, so that the file is not judged by the same code that wrote
// it. The arguments go through the shell in single quotes and must not contain one themselves.
std::string Crudini(const std::filesystem::path& file, const std::string& section, const std::string& key) {
  const std::string command = "crudini --get '" + file.string() + "' '" + section + "' '" + key + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[128];
  while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  // A failed start or a non-zero exit, as for an absent key, gives a marker that cannot be
  // mistaken for an empty value. The null test comes first so that pclose is never called without
  // a pipe.
  if (pipe == nullptr || pclose(pipe) != 0) return "(missing)";
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Needs no form or window, only the folder Dir in which the store's file is kept.
class FrameSettings : public RegistryFolderTest {};

TEST_F(FrameSettings, SettingsAreSavedToTheStoreAndLoadedBack) {
  const auto file = Dir / "frames.ini";
  TRzRegIniFile store(nullptr);
  store.SetPath(UTF8ToString(file.string()));
  TRzFrameController controller(nullptr);
  // Both calls must come before SetRegIniFile, as the error is about having no store.
  EXPECT_EQ(MessageOf<ENoRegIniFile>([&] { controller.Save(u"Frames"); }),
            u"Cannot save Custom Framing settings--No TRzRegIniFile component specified");
  EXPECT_EQ(MessageOf<ENoRegIniFile>([&] { controller.Load(u"Frames"); }),
            u"Cannot load Custom Framing settings--No TRzRegIniFile component specified");
  controller.SetRegIniFile(&store);
  controller.SetColor(clYellow);
  controller.SetFrameStyle(fsGroove);
  controller.SetFrameSides({sdLeft, sdBottom});
  controller.SetFrameHotColor(0x123456);
  controller.SetFramingPreference(fpCustomFraming);
  controller.Save(u"Frames");
  // Colours are stored as decimal numbers, so 0x123456 is found as 1193046. A style is stored as
  // its ordinal, and the sides get a key each with 1 or 0.
  EXPECT_EQ(Crudini(file, "Frames", "Color"), std::to_string(clYellow));
  EXPECT_EQ(Crudini(file, "Frames", "FrameStyle"), "2");
  EXPECT_EQ(Crudini(file, "Frames", "FrameSides_Left"), "1");
  EXPECT_EQ(Crudini(file, "Frames", "FrameSides_Top"), "0");
  EXPECT_EQ(Crudini(file, "Frames", "FrameHotColor"), std::to_string(0x123456));
  // This colour was never set, so the controller's own default is saved. It is not the value that
  // loading falls back on, which is checked further down.
  EXPECT_EQ(Crudini(file, "Frames", "DisabledColor"), std::to_string(clBtnFace));
  EXPECT_EQ(Crudini(file, "Frames", "FramingPreference"), "0");

  // A second controller starts from the defaults, so the values checked here can only have come
  // from the file.
  TRzFrameController other(nullptr);
  other.SetRegIniFile(&store);
  other.Load(u"Frames");
  EXPECT_EQ(other.Color(), clYellow);
  EXPECT_EQ(other.FrameStyle(), fsGroove);
  // The parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(other.FrameSides(), (TSides{sdLeft, sdBottom}));
  EXPECT_EQ(other.FrameHotColor(), 0x123456);
  EXPECT_EQ(other.FramingPreference(), fpCustomFraming);

  // A section without values gives the defaults, except DisabledColor clWindow.
  other.Load(u"Empty");
  EXPECT_EQ(other.DisabledColor(), clWindow);
  // The values loaded before were yellow, groove and two sides, so an absent key resets a setting
  // and does not leave the old one.
  EXPECT_EQ(other.Color(), clWindow);
  EXPECT_EQ(other.FrameStyle(), fsFlat);
  EXPECT_EQ(other.FrameHotStyle(), fsFlatBold);
  EXPECT_EQ(other.FrameSides(), sdAllSides);
  EXPECT_TRUE(other.FlatButtons());
  EXPECT_EQ(other.FramingPreference(), fpXPThemes);
  // The store going away is noticed.
  auto* owned = new TRzRegIniFile(nullptr);
  other.SetRegIniFile(owned);
  delete owned;
  EXPECT_EQ(other.RegIniFile(), nullptr);
}

TEST_F(FrameSettings, StylesAndPreferenceOutsideTheirChoicesLoadAsTheDefaults) {
  TRzRegIniFile store(nullptr);
  store.SetPath(UTF8ToString((Dir / "frames.ini").string()));
  TRzFrameController controller(nullptr);
  controller.SetRegIniFile(&store);
  // One stored number goes to all three keys. 10 is the last valid style and 11 the first beyond
  // it, while for the preference 1 already falls back. 256 would turn into 0, fsNone, if it were
  // cut to a byte before the range check; the defaults show that the whole number is tested.
  struct TCase {
    Integer Stored;
    TFrameStyle HotStyle, Style;
    TFramingPreference Preference;
  } cases[] = {
      {-1, fsFlatBold, fsFlat, fpXPThemes},
      {0, fsNone, fsNone, fpCustomFraming},
      {1, fsFlat, fsFlat, fpXPThemes},
      {2, fsGroove, fsGroove, fpXPThemes},
      {10, fsFlatBold, fsFlatBold, fpXPThemes},
      {11, fsFlatBold, fsFlat, fpXPThemes},
      {256, fsFlatBold, fsFlat, fpXPThemes},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Stored);
    // Written straight to the store, because Save could only put down values that the controller
    // already holds.
    store.WriteInteger(u"Frames", u"FrameHotStyle", c.Stored);
    store.WriteInteger(u"Frames", u"FrameStyle", c.Stored);
    store.WriteInteger(u"Frames", u"FramingPreference", c.Stored);
    // The same controller serves all rows, so each load must also replace what the row before
    // left: after 0 has given fpCustomFraming, 1 has to bring back fpXPThemes.
    controller.Load(u"Frames");
    EXPECT_EQ(controller.FrameHotStyle(), c.HotStyle);
    EXPECT_EQ(controller.FrameStyle(), c.Style);
    EXPECT_EQ(controller.FramingPreference(), c.Preference);
  }
}

}  // namespace
