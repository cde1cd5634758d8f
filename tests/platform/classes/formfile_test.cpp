/*
 * Loads forms from their text format into live objects, writes them back and compares the result
 * byte for byte. The sample classes describe their properties in class tables, and the classes
 * named in form text are registered during static initialization so that the reader can create
 * them by name. Reading makes the form the owner and the enclosing control the parent, resolves
 * references once the components exist, and then calls Loaded; writing goes through GetChildren
 * and the same tables. Other tests cover omitted values, error messages with line numbers,
 * recovery after a failed load, and the parser and printer on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/system/MemoryStream.h"

namespace {

// The names passed to RegisterEnum are matched by position, so a new enumerator needs its name
// added there at the same place.
enum TAlign { alNone, alTop, alBottom, alClient };
enum TFontStyle { fsBold, fsItalic, fsUnderline };
using TFontStyles = Set<TFontStyle>;

// Collects component names in the order in which Loaded runs. TTestControl alone adds to it, so
// timers do not appear; a test must clear it before loading.
std::vector<String> gLoaded;

// Must remain the inverse of IdentToColor, or a color would not survive writing and reading. False
// means that the value has no identifier, as with a plain color such as 255.
bool ColorToIdent(Int64 v, String& ident) {
  if (v == -16777203) { ident = u"clHighlight"; return true; }
  if (v == -16777208) { ident = u"clWindowText"; return true; }
  return false;
}
bool IdentToColor(const String& ident, Int64& v) {
  if (ident == u"clHighlight") { v = -16777203; return true; }
  if (ident == u"clWindowText") { v = -16777208; return true; }
  return false;
}

class TTestFont : public TPersistent {
  // The initial values equal the defaults declared in the class table, so an untouched font adds
  // no line to the written form.
  PUBLISHED_CLASS(TTestFont)
  Integer Color = -16777208;
  Integer Height = -11;
  String Name;
  TFontStyles Style;
};

class TTestColumn : public TCollectionItem {
  PUBLISHED_CLASS(TTestColumn)
  explicit TTestColumn(TCollection* c) : TCollectionItem(c) {}
  String Caption;
  // Width and Visible start at their declared defaults, which is why the "Time" item in the sample
  // form consists of a caption alone.
  Integer Width = 50;
  bool Visible = true;
};

// A control: placed in its parent by the reader, listed by its parent for the writer.
class TTestControl : public TComponent {
  PUBLISHED_CLASS(TTestControl)
  explicit TTestControl(TComponent* owner) : TComponent(owner) {}
  ~TTestControl() override {
    // First this control leaves its parent's list, then its children lose their pointer to it.
    // Without the second step a child that outlives it would later try to erase itself from a
    // destroyed list.
    SetParentComponent(nullptr);
    for (TTestControl* c : FControls) c->FParentControl = nullptr;
  }

  // The form's GetChildren relies on this answer to tell controls, which their parent lists, from
  // components without a parent.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return FParentControl; }
  void SetParentComponent(TComponent* value) override {
    // Leaving the old parent's list comes first; otherwise the control would be listed, and
    // written, under two parents.
    if (FParentControl != nullptr) std::erase(FParentControl->FControls, this);
    // A null value or a component that is not a TTestControl both end up as having no parent.
    FParentControl = dynamic_cast<TTestControl*>(value);
    if (FParentControl != nullptr) FParentControl->FControls.push_back(this);
  }
  void GetChildren(const TGetChildProc& proc, TComponent* root) override {
    // Controls nested at any depth belong to the root, so the owner test lets them through and
    // holds back those that belong to someone else.
    for (TTestControl* c : FControls)
      if (c->Owner() == root) proc(c);
  }

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& v) {
    FCaption = v;
    // Noted inside the setter because both flags are cleared again by the time the test can look.
    CaptionSetWhileLoading = ComponentState().Contains(csLoading) && ComponentState().Contains(csReading);
  }
  TTestFont* Font() const { return FFont.get(); }
  // Copies the contents into the control's own font object, so the pointer returned by Font stays
  // the same and v remains the caller's. v must not be null.
  void SetFont(TTestFont* v) { *FFont = *v; }
  TOwnedCollection* Columns() const { return FColumns.get(); }
  void SetColumns(TOwnedCollection* v) { FColumns->Assign(v); }
  TComponent* Link() const { return FLink; }
  void SetLink(TComponent* v) {
    // Registration moves along with the pointer: the old target forgets this control, and the new
    // one will tell it when it dies, even if it has another owner. Notification then clears FLink.
    if (FLink != nullptr) FLink->RemoveFreeNotification(this);
    FLink = v;
    if (v != nullptr) v->FreeNotification(this);
  }
  bool IsHintStored() const { return Hint != u"auto"; }

  // No default is declared for this property, so "Left = 0" is written even when nobody changed
  // it.
  Integer Left = 0;
  TAlign Align = alNone;
  bool Visible = true;
  // Has no declared default either, yet a zero is left out of the text, unlike the integer Left.
  double Scale = 0;
  String Hint;
  // The stored type decides the notation in the text, so a currency and a double of equal value
  // are written differently.
  Variant Value;
  TNotifyEvent OnClick;
  std::vector<Byte> Data;
  std::vector<String> Hints;
  bool Flat = false;  // comes from the obsolete "OldFlat" only
  bool CaptionSetWhileLoading = false;
  bool LinkSeenInLoaded = false;
  std::vector<TTestControl*> FControls;

protected:
  void Loaded() override {
    TComponent::Loaded();
    gLoaded.push_back(Name());
    // Shows that references, including those to components further down in the text, are already
    // in place when Loaded runs.
    LinkSeenInLoaded = FLink != nullptr;
  }
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (op == opRemove && c == FLink) FLink = nullptr;
  }
  void DefineProperties(TFiler* filer) override {
    TComponent::DefineProperties(filer);
    // With a null write procedure and false as the last argument the property is accepted when
    // reading but never written.
    filer->DefineProperty(
        u"OldFlat", [this](TReader* r) { Flat = r->ReadBoolean(); }, nullptr, false);
    filer->DefineProperty(
        u"Hints",
        [this](TReader* r) {
          // Reading replaces the old strings; without this a second load would append to them.
          Hints.clear();
          // The end of the list is checked before each string, so "()" gives an empty vector.
          // Begin and end calls must stay paired to leave the reader behind the list.
          r->ReadListBegin();
          while (!r->EndOfList()) Hints.push_back(r->ReadString());
          r->ReadListEnd();
        },
        [this](TWriter* w) {
          w->WriteListBegin();
          for (const String& h : Hints) w->WriteString(h);
          w->WriteListEnd();
        },
        !Hints.empty());
    filer->DefineBinaryProperty(
        u"Data",
        [this](TStream* s) {
          // The stream holds exactly the decoded bytes, so its size is the length of the data. An
          // empty one skips the read, since data() of an empty vector may be null.
          Data.resize(static_cast<std::size_t>(s->Size()));
          if (!Data.empty()) s->ReadBuffer(Data.data(), static_cast<Integer>(Data.size()));
        },
        [this](TStream* s) {
          if (!Data.empty()) s->WriteBuffer(Data.data(), static_cast<Integer>(Data.size()));
        },
        !Data.empty());
  }

private:
  String FCaption;
  std::unique_ptr<TTestFont> FFont = std::make_unique<TTestFont>();
  // Items are made from this class table, which is what permits the static_cast to TTestColumn in
  // the tests.
  std::unique_ptr<TOwnedCollection> FColumns = std::make_unique<TOwnedCollection>(this, TTestColumn::StaticClassInfo());
  TComponent* FLink = nullptr;
  TTestControl* FParentControl = nullptr;
};

// A non-visual component: owned by the form, no parent. Its constructor value differs from
// the declared default.
class TTestTimer : public TComponent {
  PUBLISHED_CLASS(TTestTimer)
  explicit TTestTimer(TComponent* owner) : TComponent(owner) {}
  Integer Interval = 500;
  bool Enabled = true;
};

class TTestForm : public TTestControl {
  PUBLISHED_CLASS(TTestForm)
  explicit TTestForm(TComponent* owner) : TTestControl(owner) {}
  // Frees the owned components while the form's own members still exist: each child control
  // removes itself from FControls on its way out.
  ~TTestForm() override { DestroyComponents(); }
  void GetChildren(const TGetChildProc& proc, TComponent* root) override {
    // Components without a parent are reported first, then the controls, so a timer precedes the
    // controls in the written text. The two groups cannot overlap, because FControls holds just
    // controls, whose HasParent is true.
    for (Integer i = 0; i < ComponentCount(); ++i)
      if (!Components(i)->HasParent()) proc(Components(i));
    TTestControl::GetChildren(proc, root);
  }
  void Button1Click(TObject* sender) { LastClick = sender; }
  // Published like a real handler, but its extra parameter does not fit OnClick; a case of bad
  // input depends on that mismatch.
  void WrongShape(TObject*, Integer) {}
  TObject* LastClick = nullptr;
};

}  // namespace

const TClassInfo& TTestFont::StaticClassInfo() {
  // Default and Idents apply to the property named just before them, so they have to move together
  // with it.
  static const TClassInfo info = TClassBuilder<TTestFont, TPersistent>(u"TTestFont")
                                     .Property(u"Color", &TTestFont::Color)
                                     .Default(-16777208)
                                     .Idents(ColorToIdent, IdentToColor)
                                     .Property(u"Height", &TTestFont::Height)
                                     .Default(-11)
                                     .Property(u"Name", &TTestFont::Name)
                                     .Property(u"Style", &TTestFont::Style)
                                     .Default(TFontStyles{})
                                     .Build();
  return info;
}

const TClassInfo& TTestColumn::StaticClassInfo() {
  // Caption carries no default; an item writes it as soon as it is not empty.
  static const TClassInfo info = TClassBuilder<TTestColumn, TCollectionItem>(u"TTestColumn")
                                     .Property(u"Caption", &TTestColumn::Caption)
                                     .Property(u"Width", &TTestColumn::Width)
                                     .Default(50)
                                     .Property(u"Visible", &TTestColumn::Visible)
                                     .Default(true)
                                     .Build();
  return info;
}

const TClassInfo& TTestControl::StaticClassInfo() {
  // Properties are written in this order, followed by those from DefineProperties. Reordering the
  // entries would break the byte comparison with kForm, where for instance Link comes before
  // Columns and Data comes last.
  static const TClassInfo info = TClassBuilder<TTestControl, TComponent>(u"TTestControl")
                                     .Property(u"Left", &TTestControl::Left)
                                     .Property(u"Align", &TTestControl::Align)
                                     .Default(alNone)
                                     .Property(u"Caption", &TTestControl::Caption, &TTestControl::SetCaption)
                                     .Property(u"Font", &TTestControl::Font, &TTestControl::SetFont)
                                     .Property(u"Visible", &TTestControl::Visible)
                                     .Default(true)
                                     .Property(u"Scale", &TTestControl::Scale)
                                     .Property(u"Hint", &TTestControl::Hint)
                                     .Stored(&TTestControl::IsHintStored)
                                     .Property(u"Link", &TTestControl::Link, &TTestControl::SetLink)
                                     .Property(u"Columns", &TTestControl::Columns, &TTestControl::SetColumns)
                                     .Property(u"Value", &TTestControl::Value)
                                     .Property(u"OnClick", &TTestControl::OnClick)
                                     .Build();
  return info;
}

const TClassInfo& TTestTimer::StaticClassInfo() {
  // The declared default of 1000 differs from the constructor's 500, so a timer nobody touched
  // still writes "Interval = 500".
  static const TClassInfo info = TClassBuilder<TTestTimer, TComponent>(u"TTestTimer")
                                     .Property(u"Interval", &TTestTimer::Interval)
                                     .Default(1000)
                                     .Property(u"Enabled", &TTestTimer::Enabled)
                                     .Default(true)
                                     .Build();
  return info;
}

const TClassInfo& TTestForm::StaticClassInfo() {
  // Properties come from the TTestControl table; this one adds the methods that an event in the
  // text can name.
  static const TClassInfo info = TClassBuilder<TTestForm, TTestControl>(u"TTestForm")
                                     .Method(u"Button1Click", &TTestForm::Button1Click)
                                     .Method(u"WrongShape", &TTestForm::WrongShape)
                                     .Build();
  return info;
}

namespace {

// Runs before main, and the class tables, being function-local statics, are built on first use
// here. TTestFont and TTestColumn need no entry: the control creates its font, and the collection
// its items.
const bool gRegistered = [] {
  RegisterEnum<TAlign>({u"alNone", u"alTop", u"alBottom", u"alClient"});
  RegisterEnum<TFontStyle>({u"fsBold", u"fsItalic", u"fsUnderline"});
  RegisterClasses<TTestControl, TTestTimer, TTestForm>();
  return true;
}();

std::string Utf8(const String& s) { return UTF8Encode(s); }

// Written exactly as the printer lays it out, because the tests compare it byte for byte with
// their output. An added property must sit in table order and differ from its default.
// Apostrophes, line breaks and Chinese characters inside strings appear as character codes:
// #39#21147#20540#39 reads as 力值 between two apostrophes.
const char16_t kForm[] =
    u"object MainForm: TTestForm\n"
    u"  Left = 0\n"
    u"  Caption = #39#21147#20540#39' '#39'gauge'\n"
    u"  Font.Color = clHighlight\n"
    u"  Font.Height = -13\n"
    u"  Font.Name = 'Tahoma'\n"
    u"  Font.Style = [fsBold, fsItalic]\n"
    u"  Scale = 1.5\n"
    u"  Columns = <>\n"
    u"  Hints = (\n"
    u"    'first'\n"
    u"    'second line'#13#10'and more')\n"
    u"  object Timer1: TTestTimer\n"
    u"    Interval = 500\n"
    u"    Enabled = False\n"
    u"    Left = 40\n"
    u"    Top = 65520\n"
    u"  end\n"
    u"  object Panel1: TTestControl\n"
    u"    Left = 8\n"
    u"    Align = alTop\n"
    u"    Link = Button1\n"
    u"    Columns = <\n"
    u"      item\n"
    u"        Caption = 'Time'\n"
    u"      end\n"
    u"      item\n"
    u"        Caption = 'Force'\n"
    u"        Width = 80\n"
    u"        Visible = False\n"
    u"      end>\n"
    u"    object Button1: TTestControl\n"
    u"      Left = 16\n"
    u"      Caption = \n"
    u"        'A caption long enough to be broken into several lines of sixty-f' +\n"
    u"        'our characters each, with an apostrophe: it'#39's here'\n"
    u"      Visible = False\n"
    u"      Link = Timer1\n"
    u"      Columns = <>\n"
    u"      OnClick = Button1Click\n"
    u"      Data = {\n"
    u"        000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
    u"        2021FEFF}\n"
    u"    end\n"
    u"  end\n"
    u"end\n";

// Covers the whole round trip. The timer has no Left or Top of its own, so both end up packed in
// DesignInfo: 40 is 0x0028 in the low half, 65520 is 0xFFF0 in the high half, together 0xFFF00028.
TEST(FormFile, TextFormLoadsIntoObjectsAndWritesBackByteForByte) {
  gLoaded.clear();
  TTestForm form(nullptr);
  ReadComponentText(&form, kForm);

  EXPECT_EQ(form.Name(), u"MainForm");
  EXPECT_EQ(form.Caption(), u"'力值' 'gauge");
  EXPECT_TRUE(form.CaptionSetWhileLoading);
  EXPECT_EQ(form.Font()->Color, -16777203);
  EXPECT_EQ(form.Font()->Height, -13);
  EXPECT_EQ(form.Font()->Style, (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(form.Scale, 1.5);
  EXPECT_EQ(form.Hints, (std::vector<String>{u"first", u"second line\r\nand more"}));

  auto* timer = dynamic_cast<TTestTimer*>(form.FindComponent(u"Timer1"));
  auto* panel = dynamic_cast<TTestControl*>(form.FindComponent(u"Panel1"));
  // Found directly on the form although it sits inside Panel1, since lookup by name follows
  // ownership and not parents.
  auto* button = dynamic_cast<TTestControl*>(form.FindComponent(u"Button1"));
  ASSERT_TRUE(timer && panel && button);
  EXPECT_FALSE(timer->Enabled);
  // A component without a window keeps where the designer put it.
  EXPECT_EQ(Cardinal(timer->DesignInfo()), 0xFFF00028u);
  // Owner is the form; parent the enclosing control.
  EXPECT_EQ(button->Owner(), &form);
  EXPECT_EQ(button->GetParentComponent(), panel);
  EXPECT_EQ(panel->GetParentComponent(), &form);
  EXPECT_EQ(panel->Align, alTop);
  // A reference to a component that comes later in the text is resolved after reading.
  EXPECT_EQ(panel->Link(), button);
  EXPECT_EQ(button->Link(), timer);
  EXPECT_TRUE(panel->LinkSeenInLoaded);
  ASSERT_EQ(panel->Columns()->Count(), 2);
  auto* force = static_cast<TTestColumn*>(panel->Columns()->Items(1));
  EXPECT_EQ(force->Caption, u"Force");
  EXPECT_EQ(force->Width, 80);
  EXPECT_FALSE(force->Visible);
  // The first piece holds 64 characters and the second 43, one apostrophe and 6 more: 64 + 50 =
  // 114.
  EXPECT_EQ(button->Caption().size(), 114u);
  // The first line of hex digits gives 32 bytes and the second 4, so index 35 is the final FF.
  EXPECT_EQ(button->Data.size(), 36u);
  EXPECT_EQ(button->Data[35], 0xFF);
  ASSERT_TRUE(button->OnClick.Assigned());
  // The handler name was looked up among the form's methods, so firing the button's event must
  // reach the form with the button as sender.
  button->OnClick(button);
  EXPECT_EQ(form.LastClick, button);

  // Loaded ran once per component, in creation order, after everything was read.
  EXPECT_EQ(gLoaded, (std::vector<String>{u"MainForm", u"Panel1", u"Button1"}));
  for (TComponent* c : {static_cast<TComponent*>(&form), static_cast<TComponent*>(timer),
                        static_cast<TComponent*>(button)}) {
    EXPECT_FALSE(c->ComponentState().Contains(csLoading));
    EXPECT_FALSE(c->ComponentState().Contains(csReading));
  }

  EXPECT_EQ(Utf8(ComponentToText(&form)), Utf8(kForm));
}

TEST(FormFile, StreamsCarryUtf8AndCreateTheRootFromTheRegistry) {
  std::string utf8 = "\xEF\xBB\xBF" + Utf8(kForm);  // with a byte-order mark
  TMemoryStream in;
  in.WriteBuffer(utf8.data(), static_cast<Integer>(utf8.size()));
  // Writing left the position at the end; without the rewind the reader would start behind the
  // text.
  in.SetPosition(0);
  // With no root passed in, the reader creates one of the class named in the first line. The
  // caller owns the result.
  TComponent* root = TReader(in).ReadRootComponent(nullptr);
  std::unique_ptr<TComponent> owned(root);
  ASSERT_NE(dynamic_cast<TTestForm*>(root), nullptr);

  TMemoryStream out;
  TWriter().WriteRootComponent(root, out);
  std::string written(static_cast<const char*>(out.Memory()), static_cast<std::size_t>(out.Size()));
  // The input began with a byte-order mark, the output has none.
  EXPECT_EQ(written, Utf8(kForm));
}

TEST(FormFile, WriterLeavesOutDefaultsEmptyValuesAndObsoleteProperties) {
  TTestForm form(nullptr);
  form.SetName(u"Form1");
  auto* timer = new TTestTimer(&form);  // Interval 500 differs from its declared default 1000
  timer->SetName(u"Timer1");
  auto* button = new TTestControl(&form);
  button->SetName(u"Button1");
  // Without a parent the button would be missing from the output: the form skips it as a component
  // that has a parent, and no FControls list would contain it.
  button->SetParentComponent(&form);
  button->Hint = u"auto";  // not stored
  button->Flat = true;     // only ever read
  button->Scale = 0;
  button->OnClick = [](TObject*) {};  // a handler without a name cannot be written
  auto* other = new TComponent(nullptr);
  other->SetName(u"Elsewhere");
  // The target has no owner, so the registration made by SetLink is the one way the button can
  // learn of its deletion. Otherwise the writer would follow a dangling link.
  button->SetLink(other);
  delete other;  // the link is cleared by the free notification

  EXPECT_EQ(Utf8(ComponentToText(&form)),
            "object Form1: TTestForm\n"
            "  Left = 0\n"
            "  Columns = <>\n"
            "  object Timer1: TTestTimer\n"
            "    Interval = 500\n"
            "  end\n"
            "  object Button1: TTestControl\n"
            "    Left = 0\n"
            "    Columns = <>\n"
            "  end\n"
            "end\n");
}

TEST(FormFile, ObsoletePropertiesAreReadAndReferencesMayNameOtherOwners) {
  TTestForm form(nullptr);
  // Link occurs twice and the later line wins; F names the root itself. The doubled quote in
  // 'It''s' is read as one apostrophe, but the writer prints it as #39.
  ReadComponentText(&form,
                    u"object F: TTestForm\n"
                    u"  OldFlat = True\n"
                    u"  Link = nil\n"
                    u"  Link = F\n"
                    u"  Font.Color = 255\n"
                    u"  Hint = 'It''s'\n"
                    u"  Scale = 2\n"
                    u"end\n");
  EXPECT_TRUE(form.Flat);
  EXPECT_EQ(form.Link(), &form);
  EXPECT_EQ(form.Font()->Color, 255);
  EXPECT_EQ(form.Hint, u"It's");
  EXPECT_EQ(form.Scale, 2.0);  // an integer is a fine float
  String text = ComponentToText(&form);
  EXPECT_EQ(text.find(u"OldFlat"), String::npos);
  EXPECT_NE(text.find(u"Scale = 2.0\n"), String::npos);
  EXPECT_NE(text.find(u"Hint = 'It'#39's'\n"), String::npos);
}

TEST(FormFile, ChineseComponentNamesAndReferences) {
  // Names and references keep their Chinese characters in the written text, whereas string values
  // turn them into codes. Link points to a component that is created further down.
  const char16_t text[] =
      u"object 主窗: TTestForm\n"
      u"  Left = 0\n"
      u"  Link = 力值\n"
      u"  Columns = <>\n"
      u"  object 力值: TTestControl\n"
      u"    Left = 0\n"
      u"    Columns = <>\n"
      u"  end\n"
      u"end\n";
  TTestForm form(nullptr);
  ReadComponentText(&form, text);
  EXPECT_EQ(form.Name(), u"主窗");
  ASSERT_NE(form.FindComponent(u"力值"), nullptr);
  EXPECT_EQ(form.Link(), form.FindComponent(u"力值"));
  EXPECT_EQ(Utf8(ComponentToText(&form)), Utf8(text));
}

TEST(FormFile, VariantPropertiesKeepTheirType) {
  struct Case {
    const char16_t* Text;
    TVarType Type;
    const char16_t* AsText;
  };
  // A number's form selects its type: 5000000000 exceeds 32 bits and becomes a 64-bit integer, and
  // the suffix c marks currency counted in ten-thousandths, so 125000c is 12.5.
  const Case cases[] = {
      {u"7", varInteger, u"7"},         {u"5000000000", varInt64, u"5000000000"},
      {u"2.5", varDouble, u"2.5"},      {u"#21147", varUString, u"力"},
      {u"True", varBoolean, u"True"},   {u"Null", varNull, u""},
      {u"125000c", varCurrency, u"12.5"},
  };
  for (const Case& c : cases) {
    // Left and Columns are spelled out because the writer emits them even when unchanged; without
    // them the comparison at the end would fail.
    String text = u"object F: TTestForm\n  Left = 0\n  Columns = <>\n  Value = " + String(c.Text) + u"\nend\n";
    SCOPED_TRACE(Utf8(text));
    TTestForm form(nullptr);
    ReadComponentText(&form, text);
    EXPECT_EQ(VarType(form.Value), c.Type);
    EXPECT_EQ(GetPropValue(&form, u"Value"), c.AsText);
    EXPECT_EQ(Utf8(ComponentToText(&form)), Utf8(text));
  }
}

// ClassNotFound selects which of the two exception types the case must raise; the message is
// compared in full for both.
struct BadCase {
  const char* Why;
  const char16_t* Text;
  const char* Message;
  bool ClassNotFound = false;
};

TEST(FormFile, BadInputNamesTheLine) {
  const BadCase cases[] = {
      {"unknown property", u"object F: TTestForm\n  Left = 1\n  Colour = 3\nend\n",
       "Property Colour does not exist on line 3"},
      {"unknown sub-property", u"object F: TTestForm\n  Font.Weight = 3\nend\n",
       "Property Font.Weight does not exist on line 2"},
      {"path through a non-object", u"object F: TTestForm\n  Left.X = 3\nend\n",
       "Property Left.X does not exist on line 2"},
      {"unknown class", u"object F: TTestForm\n\n  object X: TNoSuchThing\n  end\nend\n",
       "Class TNoSuchThing not found on line 3", true},
      {"missing =", u"object F: TTestForm\n  Left 3\nend\n", "'=' expected on line 2"},
      {"missing end", u"object F: TTestForm\n  Left = 3\n", "'end' expected on line 3"},
      {"unterminated string", u"object F: TTestForm\n  Caption = 'abc\nend\n", "Unterminated string on line 2"},
      {"text after the form", u"object F: TTestForm\nend\nobject G: TTestForm\nend\n",
       "End of file expected on line 3"},
      {"bad binary", u"object F: TTestForm\n  Data = {\n    0G}\nend\n", "Invalid binary value on line 3"},
      {"odd binary", u"object F: TTestForm\n  Data = {ABC}\nend\n", "Invalid binary value on line 2"},
      {"bad number", u"object F: TTestForm\n  Left = 12ab\nend\n", "Invalid number on line 2"},
      {"enum value", u"object F: TTestForm\n  Align = alNowhere\nend\n", "Invalid property value on line 2"},
      {"wrong kind", u"object F: TTestForm\n  Left = 'x'\nend\n", "Invalid property value on line 2"},
      {"integer range", u"object F: TTestForm\n  Left = 5000000000\nend\n", "Invalid property value on line 2"},
      {"set element", u"object F: TTestForm\n  Font.Style = [fsBold, fsWide]\nend\n",
       "Invalid property element fsWide on line 2"},
      {"collection item property", u"object F: TTestForm\n  Columns = <\n    item\n      Wide = 1\n    end>\nend\n",
       "Property Wide does not exist on line 4"},
      {"unknown reference", u"object F: TTestForm\n  Link = Nobody\nend\n", "Component Nobody not found on line 2"},
      {"unknown handler", u"object F: TTestForm\n  OnClick = NoHandler\nend\n",
       "Method NoHandler not found on line 2"},
      {"handler of another shape", u"object F: TTestForm\n  OnClick = WrongShape\nend\n",
       "Error reading OnClick: Method WrongShape does not fit event OnClick on line 2"},
      {"duplicate name",
       u"object F: TTestForm\n  object B: TTestControl\n  end\n  object b: TTestControl\n  end\nend\n",
       "Error reading b: A component named b already exists on line 4"},
      {"list without end", u"object F: TTestForm\n  Hints = (\n    'a'\nend\n", "')' expected on line 5"},
      {"nil for a sub-object", u"object F: TTestForm\n  Font = nil\nend\n", "Invalid property value on line 2"},
      {"defined property of the wrong type", u"object F: TTestForm\n  OldFlat = 3\nend\n",
       "Invalid property value on line 2"},
  };
  // The trace adds the case's description to a failure, and ADD_FAILURE lets the remaining cases
  // run.
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.Why);
    // Into a fresh root created from the text: nothing may leak when loading fails.
    try {
      std::unique_ptr<TComponent> root(TReader(std::u16string_view(c.Text)).ReadRootComponent(nullptr));
      ADD_FAILURE() << "no error";
    } catch (const EClassNotFound& e) {
      EXPECT_TRUE(c.ClassNotFound);
      EXPECT_EQ(std::string(e.what()), c.Message);
    } catch (const EReadError& e) {
      EXPECT_FALSE(c.ClassNotFound);
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }
}

TEST(FormFile, FailedLoadIntoAnExistingRootLeavesNoLoadingState) {
  TTestForm form(nullptr);
  // P already exists and hangs in the form when Bogus fails. The caller keeps the form, so the
  // reader has to destroy P and reset the flags, and P's destructor takes it off the FControls
  // list.
  EXPECT_THROW(ReadComponentText(&form,
                                 u"object F: TTestForm\n"
                                 u"  object P: TTestControl\n"
                                 u"    Left = 1\n"
                                 u"    Bogus = 2\n"
                                 u"  end\n"
                                 u"end\n"),
               EReadError);
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
  EXPECT_FALSE(form.ComponentState().Contains(csReading));
  EXPECT_EQ(form.FindComponent(u"P"), nullptr);  // the half-read component is gone
  EXPECT_TRUE(form.FControls.empty());
}

TEST(FormFile, ValueSyntaxAndTypes) {
  struct Case {
    const char16_t* Value;
    TValueType Type;
  };
  // Integers get the smallest signed type that holds them: 5 fits 8 bits, while $FF is 255 and
  // needs 16. The suffixes s, c and d select single, currency and date. A string becomes wide
  // through a character such as #20013, while #65#$42 stays an ordinary one.
  const Case cases[] = {
      {u"5", vaInt8},           {u"-300", vaInt16},         {u"70000", vaInt32},
      {u"5000000000", vaInt64}, {u"$FF", vaInt16},          {u"1.5", vaExtended},
      {u"-2.5E-7", vaExtended}, {u"0.1s", vaSingle},        {u"125000c", vaCurrency},
      {u"45000.5d", vaDate},    {u"True", vaTrue},          {u"false", vaFalse},
      {u"nil", vaNil},          {u"Form2.Button1", vaIdent}, {u"'x'", vaString},
      {u"'a'#20013", vaWString}, {u"#65#$42", vaString},    {u"[a, b]", vaSet},
      {u"[]", vaSet},           {u"()", vaList},            {u"<>", vaCollection},
      {u"{}", vaBinary},        {u"'a' +\n  'b'", vaString},
  };
  for (const Case& c : cases) {
    String text = u"object F: T\n  P = " + String(c.Value) + u"\nend\n";
    SCOPED_TRACE(Utf8(text));
    std::vector<TFormItem> items = ParseFormText(text);
    // Item 0 is the object header, 1 the property name and 2 its value, so the checks below need
    // three. An ASSERT is used because the indexing would otherwise run past the end.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[2].Value, c.Type);
    EXPECT_EQ(items[1].Line, 2);
  }
  std::vector<TFormItem> hex = ParseFormText(u"object F: T\n  P = $FFFFFFFFFFFFFFFF\n  Q = #65#$42'c'\nend\n");
  // Sixteen F digits fill all 64 bits, which reads as -1 in a signed integer.
  EXPECT_EQ(hex[2].Int, -1);
  // The decimal code #65 is A, the hexadecimal #$42 is B, and the quoted c joins them without a
  // plus sign.
  EXPECT_EQ(hex[4].Text, u"ABc");
}

TEST(FormFile, PrinterBreaksLongStringsAndBinaryAndReadsThemBack) {
  TWriter w;
  TFormItem header;
  header.Kind = fiObject;
  header.ClassName = u"T";
  std::vector<TFormItem> items{header};
  String longText(150, u'x');
  // Both special characters fall into the second piece of 64, at offsets 6 and 36, so they test
  // codes within a line as well as the breaks.
  longText[70] = u'\'';
  longText[100] = u'\n';
  TFormItem name;
  name.Kind = fiName;
  name.Text = u"S";
  TFormItem value;
  value.Value = vaString;
  value.Text = longText;
  TFormItem end;
  // A default-constructed item serves as end marker. Two are needed after the property, although
  // the printed text shows a single "end".
  items.insert(items.end(), {name, value, end, end});
  String printed = PrintFormText(items);
  // Pieces are cut after 64 characters of the value, not of the printed line. The second covers
  // positions 64 to 127: 6 x, the apostrophe, 29 x, the line feed and 27 x. The last 22 characters
  // follow, which makes 150.
  std::string expected = "object T\n  S = \n    '" + std::string(64, 'x') + "' +\n    '" + std::string(6, 'x') +
                         "'#39'" + std::string(29, 'x') + "'#10'" + std::string(27, 'x') + "' +\n    '" +
                         std::string(22, 'x') + "'\nend\n";
  EXPECT_EQ(Utf8(printed), expected);
  std::vector<TFormItem> back = ParseFormText(printed);
  EXPECT_EQ(back[2].Text, longText);
  // Printing the parsed items again must give the same text, so the line breaks depend on the
  // value alone and not on how it was split before.
  EXPECT_EQ(PrintFormText(back), printed);
}

}  // namespace
