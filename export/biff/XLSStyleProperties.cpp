// What form files keep of the style blocks: each value that differs from the block's start.

#include "export/biff/XLSStyles.h"
#include "platform/classes/Properties.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// The lambda runs once during static initialisation, and the constant exists just to trigger it.
// Each list pairs a name with an enumerator by position, so it must follow the declaration order
// in XLSStyles.h: bstThick is sixth and has value 5. Initialisers in other source files cannot
// count on these names being registered yet.
const bool kEnumNames = [] {
  RegisterEnum<TxlsColor>({u"clrBlack", u"clrBrown", u"clrOliveGreen", u"clrDarkGreen", u"clrDarkTeal", u"clrDarkBlue",
                           u"clrIndigo", u"clrGray80Percent", u"clrDarkRed", u"clrOrange", u"clrDarkYellow",
                           u"clrGreen", u"clrTeal", u"clrBlue", u"clrBlueGray", u"clrGray50Percent", u"clrRed",
                           u"clrLightOrange", u"clrLime", u"clrSeaGreen", u"clrAqua", u"clrLightBlue", u"clrViolet",
                           u"clrGray40Percent", u"clrPink", u"clrGold", u"clrYellow", u"clrBrightGreen",
                           u"clrTurquoise", u"clrSkyBlue", u"clrPlum", u"clrGray25Percent", u"clrRose", u"clrTan",
                           u"clrLightYellow", u"clrLihtGreen", u"clrLightTurquoise", u"clrPaleBlue", u"clrLavender",
                           u"clrWhite"});
  RegisterEnum<TxlsFontStyle>({u"xfsBold", u"xfsItalic", u"xfsStrikeOut"});
  RegisterEnum<TxlsFontScript>({u"fscNone", u"fscSuperscript", u"fscSubscript"});
  RegisterEnum<TxlsFontUnderline>(
      {u"fulNone", u"fulSingle", u"fulDouble", u"fulSingleAccounting", u"fulDoubleAccounting"});
  RegisterEnum<TxlsHorizontalAlignment>({u"halGeneral", u"halLeft", u"halCenter", u"halRight", u"halFill"});
  RegisterEnum<TxlsVerticalAlignment>({u"valTop", u"valCenter", u"valBottom", u"valJustify"});
  // FillBiffXF writes these enumerator values straight into the border nibbles, so reordering the
  // enum would change the drawn lines as well as the names.
  RegisterEnum<TxlsBorderStyle>({u"bstNone", u"bstThin", u"bstMedium", u"bstDashed", u"bstDotted", u"bstThick",
                                 u"bstDouble", u"bstHair", u"bstMediumDashed", u"bstDashDot", u"bstMediumDashDot",
                                 u"bstDashDotDot", u"bstMediumDashDotDot", u"bstSlantedDashDot"});
  RegisterEnum<TxlsPattern>({u"ptNone", u"ptSolid", u"ptChess", u"ptWhiteSpots", u"ptBlackSpots", u"ptBoldHorizontal",
                             u"ptBoldVertical", u"ptBoldDiagRight", u"ptBoldDiagLeft", u"ptBoldChess", u"ptRingMail",
                             u"ptThinGorizontal", u"ptThinVertical", u"ptThinDiagLeft", u"ptThinDiagRight", u"ptCells",
                             u"ptCrissCross", u"ptThinSpots", u"ptThinThinSpots"});
  return true;
}();

}  // namespace

const TClassInfo& TxlsFont::StaticClassInfo() {
  using C = TxlsFont;
  // Built on the first call and shared afterwards. Stored asks Differs, which compares with
  // StartValues: with no start set, Size 10 equals the plain default and is left out, while with a
  // start of Size 8 the same 10 is kept. FontIndex is not published, so it stays out of form
  // files.
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TxlsFont")
      .Property(u"Size", &C::Size).Stored(&C::Differs<&C::Size>)
      .Property(u"Style", &C::Style).Stored(&C::Differs<&C::Style>)
      .Property(u"Color", &C::Color).Stored(&C::Differs<&C::Color>)
      .Property(u"Script", &C::Script).Stored(&C::Differs<&C::Script>)
      .Property(u"Underline", &C::Underline).Stored(&C::Differs<&C::Underline>)
      .Property(u"Charset", &C::Charset).Stored(&C::Differs<&C::Charset>)
      .Property(u"Name", &C::Name).Stored(&C::IsNameStored)
      .Build();
  return info;
}

// Ignores case, unlike IsEqual: "Arial" over a start of "arial" is not stored, yet the two still
// count as different fonts in TxlsFontList.
bool TxlsFont::IsNameStored() const { return !SameText(Name, StartValues().Name); }

// Dereferencing picks the reference overloads, so these calls do not recurse into this one.
void TxlsFont::Assign(TPersistent* Source) {
  if (auto* font = dynamic_cast<TxlsFont*>(Source)) return Assign(*font);
  if (auto* font = dynamic_cast<TFont*>(Source)) return Assign(*font);
  // A null Source fails both casts and ends up here too.
  TPersistent::Assign(Source);
}

const TClassInfo& TxlsBorder::StaticClassInfo() {
  using C = TxlsBorder;
  // With a start of bstThin and black, a border set to bstNone and black keeps Style and leaves
  // out Color.
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TxlsBorder")
      .Property(u"Style", &C::Style).Stored(&C::Differs<&C::Style>)
      .Property(u"Color", &C::Color).Stored(&C::Differs<&C::Color>)
      .Build();
  return info;
}

const TClassInfo& TxlsBorders::StaticClassInfo() {
  using C = TxlsBorders;
  // The borders carry no Stored condition of their own, because each one decides value by value
  // against the start that SetStartValues hands it.
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TxlsBorders")
      .Property(u"Left", &C::Left)
      .Property(u"Right", &C::Right)
      .Property(u"Top", &C::Top)
      .Property(u"Bottom", &C::Bottom)
      .Property(u"DiagDown", &C::DiagDown)
      .Property(u"DiagUp", &C::DiagUp)
      .Build();
  return info;
}

// Hides the base method and passes the start down instead of keeping it. Start must not be null,
// and its borders must outlive these, since pointers into it are kept. No values are copied: the
// owner sets the starting values itself.
void TxlsBorders::SetStartValues(const TxlsBorders* Start) {
  // Both arrays are paired by index, so a new border goes into each at the same place.
  TxlsBorder* own[] = {&Left, &Right, &Top, &Bottom, &DiagDown, &DiagUp};
  const TxlsBorder* start[] = {&Start->Left, &Start->Right, &Start->Top, &Start->Bottom, &Start->DiagDown, &Start->DiagUp};
  for (std::size_t i = 0; i < std::size(own); ++i) own[i]->SetStartValues(start[i]);
}

const TClassInfo& TxlsFill::StaticClassInfo() {
  using C = TxlsFill;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TxlsFill")
      .Property(u"Background", &C::Background).Stored(&C::Differs<&C::Background>)
      .Property(u"Pattern", &C::Pattern).Stored(&C::Differs<&C::Pattern>)
      .Property(u"Foreground", &C::Foreground).Stored(&C::Differs<&C::Foreground>)
      .Build();
  return info;
}

const TClassInfo& TxlsAlignment::StaticClassInfo() {
  using C = TxlsAlignment;
  // The plain vertical value is valBottom, not the first enumerator, so valTop is stored unless
  // the start is valTop as well.
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TxlsAlignment")
      .Property(u"Horizontal", &C::Horizontal).Stored(&C::Differs<&C::Horizontal>)
      .Property(u"Vertical", &C::Vertical).Stored(&C::Differs<&C::Vertical>)
      .Build();
  return info;
}

}  // namespace QExport4
