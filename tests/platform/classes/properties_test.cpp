/*
 * Exercises run-time property tables: reading and writing members by name or dotted path, as text,
 * objects, sets or event handlers, and creating classes from a registry. Small sample classes each
 * build a table once, on the first call of StaticClassInfo, and the tests then go through that
 * table and compare the result with the plain C++ members. Enum names have to be registered before
 * enum values can be turned into text and back, so a namespace-level initializer does that before
 * the tests run. The class registry is shared by the whole process, unlike the widgets, which each
 * test makes for itself.
 */
#include <gtest/gtest.h>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Properties.h"

namespace {

enum TAlign { alNone, alTop, alBottom, alClient };
enum TFontStyle { fsBold, fsItalic, fsUnderline };
// An enum with two values that is not bool; IsBooleanLike is expected to accept it and to refuse
// the four-valued TAlign.
enum TSwitch { swOff, swOn };
using TFontStyles = Set<TFontStyle>;

// The names are listed in the order of the enumerators, because a name's position is its ordinal:
// alClient is fourth and has ordinal 3. Adding or moving an enumerator means changing the list
// here too.
const bool gEnumsRegistered = [] {
  RegisterEnum<TAlign>({u"alNone", u"alTop", u"alBottom", u"alClient"});
  RegisterEnum<TFontStyle>({u"fsBold", u"fsItalic", u"fsUnderline"});
  RegisterEnum<TSwitch>({u"swOff", u"swOn"});
  return true;
}();

// Returning false means the value has no name, and the property then falls back to the plain
// number: 255 is written and read back as 255, while -16777201 appears as clBtnFace. The pair must
// stay inverse to each other for the round trip to hold.
bool ColorToIdent(Int64 v, String& ident) {
  if (v == -16777201) { ident = u"clBtnFace"; return true; }
  return false;
}
bool IdentToColor(const String& ident, Int64& v) {
  if (ident == u"clBtnFace") { v = -16777201; return true; }
  return false;
}

class TFontLike : public TPersistent {
  PUBLISHED_CLASS(TFontLike)
  Integer Color() const { return FColor; }
  void SetColor(Integer v) { FColor = v; }
  Integer FColor = 0;
  Integer Size = 8;
  TFontStyles Style;
  // Published as Name, not FaceName, so the path Font.Name leads here and not to a component's
  // name.
  String FaceName = u"Arial";
};

class TWidget : public TComponent {
  PUBLISHED_CLASS(TWidget)
  using TComponent::TComponent;
  // The widget owns its font, while Link is only a reference and is left alone.
  ~TWidget() override { delete FFont; }
  const String& Caption() const { return FCaption; }
  // Counts its calls so that a test can tell a write through the setter from a direct write to
  // FCaption.
  void SetCaption(const String& v) { FCaption = v; ++CaptionSets; }
  TFontLike* Font() const { return FFont; }
  // Copies the colour into the owned font and keeps the FFont pointer, so the caller still owns v.
  // v must not be null.
  void SetFont(TFontLike* v) { FFont->FColor = v->FColor; }
  // Decides whether Width is worth storing, in place of a fixed default: 100 gives false, 5 gives
  // true.
  bool IsWidthStored() const { return Width != 100.0; }
  Integer Count() const { return 3; }
  void WidgetClick(TObject*) { ++Clicks; }

  String FCaption;
  int CaptionSets = 0;
  TAlign Align = alNone;
  bool Visible = true;
  double Width = 100;
  // A float widened to double is no longer exactly 0.1 but about 0.1000000015, so reading it back
  // as the text 0.1 depends on formatting at single precision.
  float Ratio = 0.1f;
  char16_t Letter = u'x';
  Int64 Big = 0;
  TSwitch Switch = swOff;
  TComponent* Link = nullptr;
  TFontLike* FFont = new TFontLike;
  TNotifyEvent OnClick;
  int Clicks = 0;
};

// Sub-objects held by value: one as a field, one through a getter that returns a reference.
class TPadLike : public TPersistent {
  PUBLISHED_CLASS(TPadLike)
  void Assign(TPersistent* Source) override {
    // A null source or one of another class fails the cast and goes to the base class.
    if (auto* pad = dynamic_cast<TPadLike*>(Source)) Size = pad->Size;
    else TPersistent::Assign(Source);
  }
  Integer Size = 2;
};

class TFramed : public TPersistent {
  PUBLISHED_CLASS(TFramed)
  TPadLike& Margin() { return FMargin; }
  TPadLike Pad;
  TPadLike FMargin;
};

class TWideWidget : public TWidget {
  PUBLISHED_CLASS(TWideWidget)
  using TWidget::TWidget;
  Integer Extra = 0;
};

}  // namespace

const TClassInfo& TFontLike::StaticClassInfo() {
  // Idents and Default apply to the property named just before them, so their place in the chain
  // matters. Default(8) repeats the field's own initial value, and the two should change together.
  static const TClassInfo info = TClassBuilder<TFontLike, TPersistent>(u"TFontLike")
                                     .Property(u"Color", &TFontLike::Color, &TFontLike::SetColor)
                                     .Idents(ColorToIdent, IdentToColor)
                                     .Property(u"Size", &TFontLike::Size)
                                     .Default(8)
                                     .Property(u"Style", &TFontLike::Style)
                                     .Default(TFontStyles{})
                                     .Property(u"Name", &TFontLike::FaceName)
                                     .Build();
  return info;
}

const TClassInfo& TPadLike::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TPadLike, TPersistent>(u"TPadLike").Property(u"Size", &TPadLike::Size).Default(2).Build();
  return info;
}

const TClassInfo& TFramed::StaticClassInfo() {
  // Pad is given as a field and Margin as a getter with no setter. Margin itself is therefore
  // read-only, yet Margin.Size can still be written, because the getter returns a reference to the
  // real member.
  static const TClassInfo info = TClassBuilder<TFramed, TPersistent>(u"TFramed")
                                     .Property(u"Pad", &TFramed::Pad)
                                     .Property(u"Margin", &TFramed::Margin, nullptr)
                                     .Build();
  return info;
}

const TClassInfo& TWidget::StaticClassInfo() {
  // The order of the calls is the order of the property list, which the tests check by index.
  // Count passes nullptr as its setter, which makes it read-only, and WidgetClick is listed as a
  // method so that an event can find it by name.
  static const TClassInfo info = TClassBuilder<TWidget, TComponent>(u"TWidget")
                                     .Property(u"Caption", &TWidget::Caption, &TWidget::SetCaption)
                                     .Property(u"Align", &TWidget::Align)
                                     .Default(alNone)
                                     .Property(u"Visible", &TWidget::Visible)
                                     .Default(true)
                                     .Property(u"Width", &TWidget::Width)
                                     .Stored(&TWidget::IsWidthStored)
                                     .Property(u"Ratio", &TWidget::Ratio)
                                     .Property(u"Letter", &TWidget::Letter)
                                     .Property(u"Big", &TWidget::Big)
                                     .Property(u"Switch", &TWidget::Switch)
                                     .Property(u"Link", &TWidget::Link)
                                     .Property(u"Font", &TWidget::Font, &TWidget::SetFont)
                                     .Property(u"Count", &TWidget::Count, nullptr)
                                     .Property(u"OnClick", &TWidget::OnClick)
                                     .Method(u"WidgetClick", &TWidget::WidgetClick)
                                     .Build();
  return info;
}

const TClassInfo& TWideWidget::StaticClassInfo() {
  // Redeclare changes the default of the inherited Visible without adding a second entry, so only
  // Extra makes the list longer.
  static const TClassInfo info = TClassBuilder<TWideWidget, TWidget>(u"TWideWidget")
                                     .Property(u"Extra", &TWideWidget::Extra)
                                     .Redeclare(u"Visible")
                                     .Default(false)
                                     .Build();
  return info;
}

namespace {

std::vector<String> Names(const TObject* o) {
  std::vector<String> names;
  for (const TPropInfo* p : GetPropList(o)) names.push_back(p->Name);
  return names;
}

TEST(Properties, KindsAreDeducedFromMemberTypes) {
  TWidget w(nullptr);
  struct Case { const char16_t* Name; TTypeKind Kind; };
  // Name and Tag come from TComponent. Visible is a bool and still reports tkEnumeration. A
  // failure prints the length of the property name, such as 7 for Caption.
  for (Case c : {Case{u"Name", tkUString}, {u"Tag", tkInt64}, {u"Caption", tkUString}, {u"Align", tkEnumeration},
                 {u"Visible", tkEnumeration}, {u"Width", tkFloat}, {u"Ratio", tkFloat}, {u"Letter", tkWChar},
                 {u"Big", tkInt64}, {u"Link", tkClass}, {u"Font", tkClass}, {u"OnClick", tkMethod},
                 {u"Count", tkInteger}})
    EXPECT_EQ(PropType(&w, c.Name), c.Kind) << String(c.Name).size();
  EXPECT_EQ(PropType(w.Font(), u"Style"), tkSet);
  EXPECT_TRUE(IsBooleanLike(GetPropInfo(&w, u"Visible")->PropType));
  EXPECT_TRUE(IsBooleanLike(GetPropInfo(&w, u"Switch")->PropType));
  EXPECT_FALSE(IsBooleanLike(GetPropInfo(&w, u"Align")->PropType));
  EXPECT_FALSE(GetPropInfo(&w, u"Count")->HasSetter);
  EXPECT_EQ(w.ClassName(), u"TWidget");
}

TEST(Properties, AncestorsComeFirstAndRedeclarationKeepsItsPlace) {
  TWideWidget w(nullptr);
  std::vector<String> names = Names(&w);
  // Two properties from TComponent, twelve from TWidget and Extra make 15. Visible follows Name,
  // Tag, Caption and Align, hence index 4.
  ASSERT_EQ(names.size(), 15u);
  EXPECT_EQ(names[0], u"Name");
  EXPECT_EQ(names[1], u"Tag");
  EXPECT_EQ(names[4], u"Visible");
  EXPECT_EQ(names.back(), u"Extra");
  // The lower-case lookup must find the redeclared entry, whose default is false, stored as 0.
  EXPECT_EQ(GetPropInfo(&w, u"visible")->Default, 0);
  EXPECT_EQ(GetPropInfo(&w, u"Visible")->NameIndex, 4);
  TWidget plain(nullptr);
  EXPECT_EQ(GetPropInfo(&plain, u"Visible")->Default, 1);  // the ancestor's table is untouched
  EXPECT_EQ(GetPropInfo(&plain, u"Extra"), nullptr);
  EXPECT_TRUE(TWideWidget::StaticClassInfo().InheritsFrom(TComponent::StaticClassInfo()));
}

TEST(Properties, StoredConditions) {
  TWidget w(nullptr);
  EXPECT_FALSE(IsStoredProp(&w, GetPropInfo(&w, u"Name")));
  EXPECT_FALSE(IsStoredProp(&w, GetPropInfo(&w, u"Width")));
  w.Width = 5;
  EXPECT_TRUE(IsStoredProp(&w, GetPropInfo(&w, u"Width")));
  EXPECT_TRUE(IsStoredProp(&w, GetPropInfo(&w, u"Caption")));
}

TEST(Properties, TextValuesRoundTripByDottedPath) {
  TWidget w(nullptr);
  struct Case { const char16_t* Path; const char16_t* Text; const char16_t* Back; };
  // Back differs from Text where input is looser than output: an enum accepts its ordinal, so 2
  // gives alBottom; $10 is hexadecimal for 16; a lone set element gains brackets; spaces after
  // commas vanish. Paths ignore case. The cases share one widget and run in order, and the checks
  // after the loop rely on that.
  for (Case c : {Case{u"Caption", u"Hello", u"Hello"}, {u"Align", u"alClient", u"alClient"},
                 {u"align", u"2", u"alBottom"}, {u"Visible", u"False", u"False"},
                 {u"Width", u"12.5", u"12.5"}, {u"Width", u"1E-5", u"1E-5"}, {u"Ratio", u"0.1", u"0.1"},
                 {u"Letter", u"Q", u"Q"}, {u"Big", u"$10", u"16"}, {u"Big", u"-9000000000", u"-9000000000"},
                 {u"Font.Size", u"12", u"12"}, {u"FONT.COLOR", u"clBtnFace", u"clBtnFace"},
                 {u"Font.Color", u"255", u"255"}, {u"Font.Style", u"[fsBold, fsUnderline]", u"[fsBold,fsUnderline]"},
                 {u"Font.Style", u"fsItalic", u"[fsItalic]"}, {u"Font.Style", u"[]", u"[]"},
                 {u"Font.Name", u"宋体", u"宋体"}}) {
    SetPropValue(&w, c.Path, c.Text);
    EXPECT_EQ(GetPropValue(&w, c.Path), c.Back) << String(c.Path).size() << " " << String(c.Text).size();
  }
  // The last Font.Style case wrote an empty set, which must have cleared the earlier fsItalic.
  EXPECT_TRUE(w.FFont->Style.Empty());
  EXPECT_EQ(w.CaptionSets, 1);  // the setter, not the field, was used
}

TEST(Properties, BadTextRaisesAndLeavesTheValue) {
  TWidget w(nullptr);
  w.Align = alTop;
  struct Case { const char16_t* Path; const char16_t* Text; };
  // The cases cover an unknown name, an ordinal above the highest value 3, an unknown and an empty
  // set element, a number too large for a 32-bit Integer, a decimal comma, empty text, two
  // characters for one, and a property without a setter.
  for (Case c : {Case{u"Align", u"alLeft"}, {u"Align", u"9"}, {u"Font.Style", u"[fsBold,fsWide]"},
                 {u"Font.Style", u"[fsBold,,fsItalic]"}, {u"Font.Size", u"big"}, {u"Font.Size", u"99999999999"},
                 {u"Width", u"1,5"}, {u"Width", u""}, {u"Letter", u"ab"}, {u"Count", u"4"}})
    EXPECT_ANY_THROW(SetPropValue(&w, c.Path, c.Text)) << String(c.Path).size() << String(c.Text).size();
  EXPECT_EQ(w.Align, alTop);
  // The exception type tells the causes apart: an unknown enum name is a property error, text that
  // is no number is a conversion error.
  EXPECT_THROW(SetPropValue(&w, u"Align", u"alLeft"), EPropertyError);
  EXPECT_THROW(SetPropValue(&w, u"Width", u"x"), EConvertError);
  EXPECT_THROW(SetPropValue(&w, u"Font.Size", u"big"), EConvertError);
  try {
    GetPropValue(&w, u"Font.Missing");
    FAIL();
  } catch (const EPropertyError& e) {
    // The message carries the full dotted path, not just the part that was not found.
    EXPECT_EQ(e.Message(), u"Property Font.Missing does not exist");
  }
}

TEST(Properties, PathsThroughMissingOrEmptyObjectsFindNothing) {
  TWidget w(nullptr);
  EXPECT_EQ(FindPropPath(&w, u"Nothing").Prop, nullptr);
  EXPECT_EQ(FindPropPath(&w, u"Caption.Size").Prop, nullptr);  // not an object property
  EXPECT_EQ(FindPropPath(&w, u"Link.Name").Prop, nullptr);     // holds nil
  // Instance is the object that holds the last property, here the font and not the widget the
  // search began at.
  TPropPath p = FindPropPath(&w, u"font.size");
  EXPECT_EQ(p.Instance, w.Font());
  EXPECT_EQ(p.Prop->Name, u"Size");
  EXPECT_TRUE(PropHoldsObject(&w, GetPropInfo(&w, u"Font")));
  EXPECT_FALSE(PropHoldsObject(&w, GetPropInfo(&w, u"Link")));
}

TEST(Properties, ObjectPropertiesCheckTheClass) {
  TWidget w(nullptr);
  TComponent other(nullptr);
  TFontLike font;
  const TPropInfo* link = GetPropInfo(&w, u"Link");
  // Link has no setter function, so the pointer itself lands in the field.
  SetObjectProp(&w, link, &other);
  EXPECT_EQ(w.Link, &other);
  const TPropInfo* fontProp = GetPropInfo(&w, u"Font");
  font.FColor = 42;
  SetObjectProp(&w, fontProp, &font);
  EXPECT_EQ(w.FFont->FColor, 42);  // the setter copies into the owned font
  // A TComponent is not a TFontLike, so it must be refused before SetFont could read a colour from
  // it.
  EXPECT_THROW(SetObjectProp(&w, fontProp, &other), EPropertyError);
  EXPECT_THROW(GetFloatProp(&w, link), EPropertyError);
}

TEST(Properties, SubObjectsHeldByValueAreReachedInPlaceAndSetByCopying) {
  TFramed framed;
  EXPECT_EQ(PropType(&framed, u"Pad"), tkClass);
  // The path must yield the address of the member itself; with a temporary copy, the writes below
  // would be lost.
  EXPECT_EQ(FindPropPath(&framed, u"Pad.Size").Instance, &framed.Pad);
  EXPECT_EQ(FindPropPath(&framed, u"Margin.Size").Instance, &framed.FMargin);
  SetPropValue(&framed, u"Pad.Size", u"7");
  SetPropValue(&framed, u"Margin.Size", u"9");
  EXPECT_EQ(framed.Pad.Size, 7);
  EXPECT_EQ(framed.FMargin.Size, 9);

  TPadLike wide;
  wide.Size = 30;
  SetObjectProp(&framed, GetPropInfo(&framed, u"Pad"), &wide);
  EXPECT_EQ(framed.Pad.Size, 30);
  EXPECT_EQ(GetObjectProp(&framed, GetPropInfo(&framed, u"Pad")), &framed.Pad);  // copied, not replaced
  EXPECT_FALSE(GetPropInfo(&framed, u"Margin")->HasSetter);
}

TEST(Properties, EventsBindToPublishedMethodsByName) {
  TWidget w(nullptr);
  const TPropInfo* onClick = GetPropInfo(&w, u"OnClick");
  EXPECT_FALSE(MethodAssigned(&w, onClick));
  const TMethodEntry* m = w.ClassInfo()->FindMethod(u"widgetclick");
  ASSERT_NE(m, nullptr);
  // Binding needs both the instance and the method entry, since the entry belongs to the class and
  // not to one widget.
  SetMethodProp(&w, onClick, &w, *m);
  EXPECT_EQ(GetMethodName(&w, onClick), u"WidgetClick");
  w.OnClick(&w);
  EXPECT_EQ(w.Clicks, 1);
  ClearMethodProp(&w, onClick);
  EXPECT_FALSE(w.OnClick.Assigned());

  // The signature has an extra int that TNotifyEvent does not take. The entry's code pointer is
  // null, so the type check has to raise before anything is bound.
  TMethodEntry wrong{u"Wrong", &typeid(void(TObject*, int)), nullptr};
  EXPECT_THROW(SetMethodProp(&w, onClick, &w, wrong), EPropertyError);
}

TEST(Properties, EnumAndSetNames) {
  const TTypeInfo* align = EnumTypeInfo<TAlign>();
  EXPECT_EQ(GetEnumName(align, 3), u"alClient");
  EXPECT_EQ(GetEnumValue(align, u"ALTOP"), 1);
  // An unknown name gives -1 here and no exception, unlike SetPropValue with the same text.
  EXPECT_EQ(GetEnumValue(align, u"alLeft"), -1);
  EXPECT_EQ(GetEnumName(BooleanTypeInfo(), 1), u"True");
  const TTypeInfo* styles = SetTypeInfo<TFontStyle>();
  // Bit n stands for ordinal n: 0b101 has bits 0 and 2, fsBold and fsUnderline. The last argument
  // asks for the brackets, so an empty set without them is empty text.
  EXPECT_EQ(SetToString(styles, 0b101, true), u"[fsBold,fsUnderline]");
  EXPECT_EQ(SetToString(styles, 0, false), u"");
  // Spaces around brackets and names are skipped and order does not matter: fsItalic is bit 1 and
  // fsBold bit 0, together 0b011.
  EXPECT_EQ(StringToSet(styles, u" [ fsItalic ,fsBold ] "), 0b011);
  EXPECT_TRUE(IsStringKind(tkUString));
  EXPECT_FALSE(IsStringKind(tkWChar));
}

TEST(ClassRegistry, FindsRegisteredClassesAndCreatesThem) {
  RegisterClasses<TWidget, TWideWidget>();
  RegisterClasses<TWidget>();  // again: no effect
  // GetClass ignores case and answers null for an unknown name, whereas FindClass raises, so its
  // result can be used without a check.
  EXPECT_EQ(GetClass(u"twidget"), &TWidget::StaticClassInfo());
  EXPECT_EQ(GetClass(u"TUnknown"), nullptr);
  try {
    FindClass(u"TUnknown");
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), u"Class TUnknown not found");
  }
  TComponent owner(nullptr);
  TComponent* c = FindClass(u"TWideWidget").CreateComponent(&owner);
  EXPECT_EQ(c->Owner(), &owner);
  EXPECT_EQ(c->ClassName(), u"TWideWidget");
  EXPECT_NE(dynamic_cast<TWideWidget*>(c), nullptr);
  EXPECT_NE(TFontLike::StaticClassInfo().CreateInstance, nullptr);
  // TFontLike descends from TPersistent and not TComponent, so it can be created but offers no way
  // to create it with an owner.
  EXPECT_EQ(TFontLike::StaticClassInfo().CreateComponent, nullptr);
  // Removes only this class; TWidget stays registered for whatever runs later in the same process.
  UnRegisterClass(TWideWidget::StaticClassInfo());
  EXPECT_EQ(GetClass(u"TWideWidget"), nullptr);
}

}  // namespace
