// The PDF page of the export form: the table grid, the paper (held in whole points, shown in the
// chosen unit) and the four fonts, which the font list edits straight in the form's PDF exporter.

#include <algorithm>
#include <cmath>

#include "export/core/QExport4PDF.h"
#include "export/dialog/QExport4Common.h"
#include "export/dialog/QExport4DialogPageTools.h"
#include "export/dialog/QExport4DialogForm.h"
#include "export/core/QExport4IniFiles.h"
#include "export/core/QExport4Locale.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/FloatText.h"
#include "platform/system/Format.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// Keeps the PDF page's paper and margins in whole points, whatever unit is on show. InitPDFPage
// fills the held values from the dialog component, the handlers set up by BindPDFPage check what
// is typed and pass it to the setters, and CopyPDFOptions hands the result to the exporter.
// Margins are kept in the order left, right, top, bottom, which the name tables follow. Fonts take
// another path: each list item points at a font inside the form's PDF exporter, so an edit is in
// force at once and needs no copying.
const char16_t* const kMarginEdits[4] = {u"edPDFPageMarginLeft", u"edPDFPageMarginRight", u"edPDFPageMarginTop",
                                         u"edPDFPageMarginBottom"};

// Opposite sides stand in pairs, 0 with 1 and 2 with 3, so the other side of a margin is its index
// with the lowest bit turned: 2 ^ 1 is 3. The edit handlers and KeepPDFMarginsOnPage rely on that.
const char16_t* const kMarginKeys[4] = {u"PageMarginLeft", u"PageMarginRight", u"PageMarginTop", u"PageMarginBottom"};

// The paper a page can be, in points: from one inch to the 200 inches PDF readers take on a side;
// its margins are never negative and leave half an inch between opposite ones.
constexpr double kSmallestPagePoints = 72, kLargestPagePoints = 14400, kLeastContentPoints = 36;

// Indexed by TQExportUnits, so the order has to stay that of the enumeration.
const char16_t* const kUnitNames[3] = {u"in", u"mm", u"points"};

// Whole points from Low to High (Low for a value that is no number).
Integer KeptPoints(double Points, double Low, double High) {
  // Written as a negated >= so that a NaN, which compares false with everything, also ends at Low.
  // Fractions are cut, not rounded: with limits 72 and 14400, 595.28 gives 595, 50 gives 72 and
  // 20000 gives 14400.
  if (!(Points >= Low)) return static_cast<Integer>(Low);
  return static_cast<Integer>(std::trunc(std::min(Points, High)));
}

// Inches show two decimals; millimetres and dots whole numbers.
String PDFUnitsDisplayFormat(TQExportUnits Units) { return Units == unInch ? u"0.00" : u"0"; }

String ShowPoints(TQExportUnits Units, Integer Points) {
  return FormatFloat(PDFUnitsDisplayFormat(Units), DotsToUnits(Units, Points));
}

bool Contains(const String& Text, const char16_t* Part) { return Text.find(Part) != String::npos; }

const char16_t* const kFontSections[4] = {u"PDF_OPTION_HEADER", u"PDF_OPTION_CAPTION", u"PDF_OPTION_DATA",
                                          u"PDF_OPTION_FOOTER"};

// A page's size and margins in whole points, as the component holds them.
struct TPagePoints {
  Integer Width, Height;
  Integer Margins[4];  // left, right, top, bottom
};
// Converts a copy, because SetUnits changes the numbers of the object it is called on and the
// component's own page must keep its unit. Fractions of a point are cut off.
TPagePoints PointsOf(TQExportPDFPageOptions* Page) {
  TQExportPDFPageOptions dots;
  dots.Assign(Page);
  dots.SetUnits(unDot);
  const auto whole = [](double Points) { return static_cast<Integer>(Points); };
  return {whole(dots.Width()),
          whole(dots.Height()),
          {whole(dots.MarginLeft()), whole(dots.MarginRight()), whole(dots.MarginTop()), whole(dots.MarginBottom())}};
}

// Index runs from 0 to 3 in the order of kFontSections and isn't checked. This overload reaches
// the fonts being edited in the exporter; the next one reaches the dialog component's, which serve
// as defaults.
TPDFFont* FontAt(TPDFOptions* Options, Integer Index) {
  TPDFFont* fonts[4] = {Options->HeaderFont(), Options->CaptionFont(), Options->DataFont(), Options->FooterFont()};
  return fonts[Index];
}
TPDFFont* FontAt(TQExportPDFOptions* Options, Integer Index) {
  TPDFFont* fonts[4] = {Options->HeaderFont(), Options->CaptionFont(), Options->DataFont(), Options->FooterFont()};
  return fonts[Index];
}

// Writes the base font and the user font both, whichever is in use, so switching between them
// after a load finds each as it was. The base colour goes out as text and the user colour as a
// number; ReadPDFFont expects exactly that.
void WritePDFFont(TQIniFile& Ini, const String& Section, TPDFFont* Font) {
  TFont* user = Font->UserFont();
  Ini.WriteInteger(Section, u"FontName", Font->BaseFont());
  Ini.WriteInteger(Section, u"FontEncoding", Font->FontEncoding());
  Ini.WriteInteger(Section, u"FontSize", Font->FontSize());
  Ini.WriteString(Section, u"FontColor", ColorToString(Font->FontColor()));
  Ini.WriteBool(Section, u"UseUserFont", Font->UseUserFont());
  Ini.WriteStringW(Section, u"UserFontName", user->Name());
  Ini.WriteInteger(Section, u"UserFontColor", user->Color());
  Ini.WriteInteger(Section, u"UserFontSize", user->Size());
  Ini.WriteBool(Section, u"UserFontBold", user->Style().Contains(fsBold));
  Ini.WriteBool(Section, u"UserFontItalic", user->Style().Contains(fsItalic));
}

// What the file lacks takes the component's font. A saved "not bold" or "not italic" clears that
// style, so the font comes back as it was saved.
void ReadPDFFont(TQIniFile& Ini, const String& Section, TPDFFont* Font, TPDFFont* Defaults) {
  TFont* user = Font->UserFont();
  TFont* fallback = Defaults->UserFont();
  // poZapfDingbats and, below, poPDFDocEncoding are passed as the highest values a number in the
  // file may have.
  Font->SetBaseFont(ReadEnumeration<TPDFFontName>(&Ini, Section, u"FontName", Defaults->BaseFont(), poZapfDingbats));
  Font->SetFontEncoding(
      ReadEnumeration<TPDFFontEncoding>(&Ini, Section, u"FontEncoding", Defaults->FontEncoding(), poPDFDocEncoding));
  Font->SetFontSize(Ini.ReadInteger(Section, u"FontSize", Defaults->FontSize()));
  Font->SetFontColor(StringToColor(Ini.ReadString(Section, u"FontColor", ColorToString(Defaults->FontColor()))));
  Font->SetUseUserFont(Ini.ReadBool(Section, u"UseUserFont", Defaults->UseUserFont()));
  user->SetName(Ini.ReadStringW(Section, u"UserFontName", fallback->Name()));
  user->SetColor(Ini.ReadInteger(Section, u"UserFontColor", fallback->Color()));
  user->SetSize(Ini.ReadInteger(Section, u"UserFontSize", fallback->Size()));
  SetFontStyleFlag(user, fsBold, Ini.ReadBool(Section, u"UserFontBold", fallback->Style().Contains(fsBold)));
  SetFontStyleFlag(user, fsItalic, Ini.ReadBool(Section, u"UserFontItalic", fallback->Style().Contains(fsItalic)));
}

}  // namespace

// ---- Properties -----------------------------------------------------------------------------------

void TQExport4DialogF::SetPDFColSpacing(double Value) {
  // The held value keeps all its decimals while the edit shows one. Unchanged can let an equal
  // value through as well, when every value is to be shown again, so the code after it must also
  // be right for a value that didn't change.
  if (Unchanged(FPDFColSpacing == Value)) return;
  FPDFColSpacing = Value;
  Edit(u"edPDFColSpacing")->SetText(FormatFloat(u"0.0", Value));
}

void TQExport4DialogF::SetPDFRowSpacing(double Value) {
  if (Unchanged(FPDFRowSpacing == Value)) return;
  FPDFRowSpacing = Value;
  Edit(u"edPDFRowSpacing")->SetText(FormatFloat(u"0.0", Value));
}

void TQExport4DialogF::SetPDFGridLineWidth(Integer Value) {
  StoreNumber(FPDFGridLineWidth, Value, u"edPDFGridLineWidth");
}

// Choosing a paper sets the size from the table, shrinks margins that no longer fit and then
// refreshes all six edits; KeepPDFMarginsOnPage alone refreshes them only when it shrank
// something. pfUser stops before that, since the size is then whatever is held, and this lets the
// width and height setters call it without losing their value.
void TQExport4DialogF::SetPDFPageFormat(TQExportPageFormat Value) {
  if (Unchanged(FPDFPageFormat == Value)) return;
  FPDFPageFormat = Value;
  Control<TComboBox>(u"cbPDFPageFormat")->SetItemIndex(Value);
  if (Value == pfUser) return;
  SetPDFPaperPoints(Value);
  KeepPDFMarginsOnPage();
  ShowPDFPageValues();
}

// With inches chosen, 8.5 is held as 612 points. The format becomes pfUser whether or not the
// points changed, so there is no early return here as in SetPDFPageMargin.
void TQExport4DialogF::SetPDFPageWidth(double Value) {
  const Integer points = KeptPoints(UnitsToPoints(FPDFPageUnits, Value), kSmallestPagePoints, kLargestPagePoints);
  if (points != FPDFPageWidth || FShowEveryValue) {
    FPDFPageWidth = points;
    Edit(u"edPDFPageWidth")->SetText(ShowPoints(FPDFPageUnits, points));
  }
  SetPDFPageFormat(pfUser);
}

void TQExport4DialogF::SetPDFPageHeight(double Value) {
  const Integer points = KeptPoints(UnitsToPoints(FPDFPageUnits, Value), kSmallestPagePoints, kLargestPagePoints);
  if (points != FPDFPageHeight || FShowEveryValue) {
    FPDFPageHeight = points;
    Edit(u"edPDFPageHeight")->SetText(ShowPoints(FPDFPageUnits, points));
  }
  SetPDFPageFormat(pfUser);
}

// Limits one margin by itself. Whether it leaves room beside the opposite one is settled by the
// edit's handler before the call, or by KeepPDFMarginsOnPage.
void TQExport4DialogF::SetPDFPageMargin(Integer Side, double Value) {
  const Integer points = KeptPoints(UnitsToPoints(FPDFPageUnits, Value), 0, kLargestPagePoints);
  if (Unchanged(points == FPDFPageMargins[Side])) return;
  FPDFPageMargins[Side] = points;
  Edit(kMarginEdits[Side])->SetText(ShowPoints(FPDFPageUnits, points));
}

// The points stay and only the text changes, except for margins, which are read back from the new
// text: 40 points show as 14 mm, and 14 mm is 39.69 points, held as 39. The unit is stored first
// because ShowPDFPageValues and SetPDFPageMargin both convert with it.
void TQExport4DialogF::SetPDFPageUnits(TQExportUnits Value) {
  if (Unchanged(FPDFPageUnits == Value)) return;
  FPDFPageUnits = Value;
  Control<TComboBox>(u"cbPDFPageUnits")->SetItemIndex(Value);
  ShowPDFPageValues();
  // The margins are held at what the new unit shows.
  for (Integer side = 0; side < 4; ++side) SetPDFPageMargin(side, StrToDouble(Edit(kMarginEdits[side])->Text()));
  Control<TQExport4PDF>(u"PDFExp")->Options()->PageOptions()->SetUnits(Value);
}

// Turning swaps width and height and moves each margin with its edge of the paper, so the two
// directions undo each other: left, right, top, bottom of 1, 2, 3, 4 become 4, 3, 1, 2 in
// landscape and 1, 2, 3, 4 again in portrait. Opposite margins stay opposite, so what fitted
// before still fits.
void TQExport4DialogF::SetPDFPageOrientation(TQExportPageOrientation Value) {
  if (Unchanged(FPDFPageOrientation == Value)) return;
  // False when Unchanged let an equal value through to be shown again; swapping then would turn a
  // page that is already turned.
  const bool turned = FPDFPageOrientation != Value;
  FPDFPageOrientation = Value;
  Control<TComboBox>(u"cbPDFPageOrientation")->SetItemIndex(Value);
  if (turned) {
    std::swap(FPDFPageWidth, FPDFPageHeight);
    // The binding copies the whole array, so the old margins are still there while the new ones
    // are written over FPDFPageMargins.
    const auto [left, right, top, bottom] = FPDFPageMargins;
    const Integer landscape[4] = {bottom, top, left, right};
    const Integer portrait[4] = {top, bottom, right, left};
    std::copy_n(Value == poLandscape ? landscape : portrait, 4, FPDFPageMargins);
  }
  ShowPDFPageValues();
}

// The table gives papers upright and in inches. The orientation must be set before this is called,
// because it decides whether the sides are swapped.
void TQExport4DialogF::SetPDFPaperPoints(TQExportPageFormat Paper) {
  FPDFPageWidth = InchesToDots(PageFormatWidth(Paper));
  FPDFPageHeight = InchesToDots(PageFormatHeight(Paper));
  if (FPDFPageOrientation == poLandscape) std::swap(FPDFPageWidth, FPDFPageHeight);
}

// The same size without rounding to whole points: a paper of 8.5 by 11 inches is 612 by 792, or
// 792 by 612 in landscape. Not meant for pfUser, which the callers here deal with first.
std::pair<double, double> TQExport4DialogF::PDFPaperSize(TQExportPageFormat Paper) const {
  const double width = 72 * PageFormatWidth(Paper), height = 72 * PageFormatHeight(Paper);
  if (FPDFPageOrientation == poLandscape) return {height, width};
  return {width, height};
}

std::pair<double, double> TQExport4DialogF::PDFRunPageSize() const {
  if (FPDFPageFormat == pfUser) return {FPDFPageWidth, FPDFPageHeight};
  return PDFPaperSize(FPDFPageFormat);
}

// Returns an empty text when the paper fits, and the message to show when it doesn't. Margins of
// 300 left and 300 right need 300 + 300 + 36 = 636 points, so a paper 612 points wide is refused.
// pfUser is accepted without a check, as choosing it changes no size.
String TQExport4DialogF::PDFMarginsMisfit(TQExportPageFormat Paper) const {
  if (Paper == pfUser) return String();
  const auto [width, height] = PDFPaperSize(Paper);
  const Integer* m = FPDFPageMargins;
  const double needWidth = m[0] + m[1] + kLeastContentPoints, needHeight = m[2] + m[3] + kLeastContentPoints;
  if (needWidth <= width && needHeight <= height) return String();
  const String unit = kUnitNames[FPDFPageUnits];
  // The paper in the whole points its edits would show; what is needed rounded up.
  const auto paper = [this](double Points) { return ShowPoints(FPDFPageUnits, static_cast<Integer>(Points)); };
  const auto needed = [this](double Points) { return ShowPoints(FPDFPageUnits, static_cast<Integer>(std::ceil(Points))); };
  return Format(u"The paper %s (%s x %s %s) is too small for the margins: they need a page of at least "
                u"%s x %s %s. Make the margins smaller first, then choose the paper.",
                {Control<TComboBox>(u"cbPDFPageFormat")->Items()->Strings(Paper), paper(width), paper(height), unit,
                 needed(needWidth), needed(needHeight), unit});
}

// Wide margins set for a large paper would leave a smaller one no room for the table: its rows
// would go on pages with nothing visible on them.
void TQExport4DialogF::KeepPDFMarginsOnPage() {
  // Both margins of a pair shrink in proportion. On a page 612 points wide the room is 576;
  // margins of 400 and 300 take 700, so they become 400 * 576 / 700 = 329 and 300 * 576 / 700 =
  // 246. Cutting the fractions keeps their sum, 575, within the room.
  const auto [width, height] = PDFRunPageSize();
  bool shrunk = false;
  for (const auto& [across, first] : {std::pair{width, 0}, std::pair{height, 2}}) {
    Integer& leading = FPDFPageMargins[first];
    Integer& trailing = FPDFPageMargins[first + 1];
    const Int64 room = std::max<Int64>(static_cast<Int64>(std::floor(across - kLeastContentPoints)), 0);
    // Added and multiplied in 64 bits, so large margins read from a file don't overflow. The sum
    // is kept before leading changes, since trailing is scaled by the same total.
    const Int64 taken = Int64(leading) + trailing;
    if (taken <= room) continue;
    leading = static_cast<Integer>(leading * room / taken);
    trailing = static_cast<Integer>(trailing * room / taken);
    shrunk = true;
  }
  if (shrunk) ShowPDFPageValues();
}

void TQExport4DialogF::ShowPDFPageValues() {
  Edit(u"edPDFPageWidth")->SetText(ShowPoints(FPDFPageUnits, FPDFPageWidth));
  Edit(u"edPDFPageHeight")->SetText(ShowPoints(FPDFPageUnits, FPDFPageHeight));
  for (Integer side = 0; side < 4; ++side)
    Edit(kMarginEdits[side])->SetText(ShowPoints(FPDFPageUnits, FPDFPageMargins[side]));
}

// ---- Fonts ----------------------------------------------------------------------------------------

TPDFFont* TQExport4DialogF::PDFCurrentFont() const {
  // Null until FillPDFFontList has chosen an item, so the callers test it. The font is the
  // exporter's own; the item only holds a pointer to it.
  return FPDFFontItem ? static_cast<TPDFFont*>(FPDFFontItem->Data()) : nullptr;
}

void TQExport4DialogF::FillPDFFontList() {
  TPDFOptions* options = Control<TQExport4PDF>(u"PDFExp")->Options();
  TListView* list = Control<TListView>(u"lvPDFFonts");
  TListItems* items = list->Items();
  items->BeginUpdate();
  items->Clear();
  const std::pair<Integer, TPDFFont*> fonts[] = {{34487, options->HeaderFont()},
                                                 {34488, options->CaptionFont()},
                                                 {34489, options->DataFont()},
                                                 {34490, options->FooterFont()}};
  for (const auto& [message, font] : fonts) {
    TListItem* item = items->Add();
    item->SetCaption(LoadLocaleString(message));
    item->SetImageIndex(3);
    item->SetData(font);
  }
  // Set before the item is selected: the list's OnChange ignores the item that is already current,
  // and the controls are filled once, by the calls below.
  FPDFFontItem = items->Item(0);
  FPDFFontItem->SetFocused(true);
  FPDFFontItem->SetSelected(true);
  ShowPDFBaseFont();
  // Comes before ShowPDFUserFontPage, which copies the check box into the font. This call first
  // sets the box from the font; the other way round, the flag of the font shown before would be
  // written into this one.
  ShowPDFUserFont();
  ShowPDFUserFontPage();
  items->EndUpdate();
}

// The name combo is set before UpdatePDFFontSample, which takes the sample's face from the combo's
// text and not from the font. Combo positions stand for the enumeration's numbers.
void TQExport4DialogF::ShowPDFBaseFont() {
  TPDFFont* font = PDFCurrentFont();
  if (!font) return;
  Control<TComboBox>(u"cbPDFFontName")->SetItemIndex(font->BaseFont());
  Control<TPanel>(u"paPDFSample")->Font()->SetColor(font->FontColor());
  Control<TComboBox>(u"cbPDFFontEncoding")->SetItemIndex(font->FontEncoding());
  Edit(u"edPDFFontSize")->SetText(IntToStr(font->FontSize()));
  UpdatePDFFontSample();
}

void TQExport4DialogF::ShowPDFUserFont() {
  TPDFFont* font = PDFCurrentFont();
  if (!font) return;
  TFont* user = font->UserFont();
  auto* names = Control<TComboBox>(u"cbPDFUserFontName");
  // A font name that isn't in the list gives -1 and so no choice in the combo; the font itself
  // keeps the name.
  names->SetItemIndex(names->Items()->IndexOf(user->Name()));
  Control<TComboBox>(u"cbPDFUserFontSize")->SetText(IntToStr(user->Size()));
  Control<TSpeedButton>(u"bPDFUserFontBold")->SetDown(user->Style().Contains(fsBold));
  Control<TSpeedButton>(u"bPDFUserFontItalic")->SetDown(user->Style().Contains(fsItalic));
  Check(u"cbPDFEnableUserFonts")->SetChecked(font->UseUserFont());
  Control<TPaintBox>(u"pbPDFUserFontColor")->Invalidate();
  Control<TPaintBox>(u"pbPDFUserSample")->Invalidate();
}

void TQExport4DialogF::ShowPDFUserFontPage() {
  const bool user = Check(u"cbPDFEnableUserFonts")->Checked();
  Control<TPageControl>(u"pcPDFFonts")->SetActivePage(Sheet(user ? u"tsUserFonts" : u"tsBaseFonts"));
  if (TPDFFont* font = PDFCurrentFont()) font->SetUseUserFont(user);
}

void TQExport4DialogF::UpdatePDFFontSample() {
  TPDFFont* font = PDFCurrentFont();
  if (!font) return;
  TFont* sample = Control<TPanel>(u"paPDFSample")->Font();
  sample->SetColor(font->FontColor());
  sample->SetSize(font->FontSize());
  // Capitals make the tests below independent of case. A name with TIMES, BOLD and ITALIC in it
  // gives Times New Roman in bold italic; one that matches no face, Helvetica for instance, is
  // shown in Arial.
  const String name = UpperCase(Control<TComboBox>(u"cbPDFFontName")->Text());
  SetFontStyleFlag(sample, fsBold, Contains(name, u"BOLD"));
  SetFontStyleFlag(sample, fsItalic, Contains(name, u"OBLIQUE") || Contains(name, u"ITALIC"));
  sample->SetName(Contains(name, u"COURIER") ? u"Courier New"
                  : Contains(name, u"TIMES") ? u"Times New Roman"
                  : Contains(name, u"SYMBOL") ? u"Symbol"
                                              : u"Arial");
  Control<TPaintBox>(u"pbPDFBaseFontColor")->Invalidate();
}

// ---- Start and handlers ---------------------------------------------------------------------------

void TQExport4DialogF::InitPDFPage() {
  TQExportPDFOptions* source = Dialog()->PDFOptions();
  TQExportPDFPageOptions* page = source->PageOptions();
  SetPDFColSpacing(source->ColSpacing());
  SetPDFRowSpacing(source->RowSpacing());
  SetPDFGridLineWidth(source->GridLineWidth());
  // Held as the component holds them, in points and already turned, then shown in its unit.
  FPDFPageUnits = page->Units();
  Control<TComboBox>(u"cbPDFPageUnits")->SetItemIndex(FPDFPageUnits);
  // Assigned straight to the fields, because the setters would act on the change: the format's
  // would replace the size by the table's and the orientation's would swap sides that are already
  // turned.
  FPDFPageFormat = page->Format();
  Control<TComboBox>(u"cbPDFPageFormat")->SetItemIndex(FPDFPageFormat);
  FPDFPageOrientation = page->Orientation();
  Control<TComboBox>(u"cbPDFPageOrientation")->SetItemIndex(FPDFPageOrientation);
  const TPagePoints points = PointsOf(page);
  FPDFPageWidth = points.Width;
  FPDFPageHeight = points.Height;
  std::copy_n(points.Margins, 4, FPDFPageMargins);
  KeepPDFMarginsOnPage();
  ShowPDFPageValues();

  // The exporter gets copies of the component's fonts, so edits on this page leave the component's
  // own untouched.
  TPDFOptions* fonts = Control<TQExport4PDF>(u"PDFExp")->Options();
  fonts->HeaderFont()->Assign(source->HeaderFont());
  fonts->CaptionFont()->Assign(source->CaptionFont());
  fonts->DataFont()->Assign(source->DataFont());
  fonts->FooterFont()->Assign(source->FooterFont());
  // The names have to be in the combo before FillPDFFontList, which looks up the current font
  // among them.
  Control<TComboBox>(u"cbPDFUserFontName")->Items()->Assign(Screen->Fonts());
  FillPDFFontList();
}

void TQExport4DialogF::BindPDFPage() {
  // Spacing edits: a number typed is taken at once and shown formatted when the edit is left;
  // a text that is no number (an empty edit too) gives the held value back, with no error box.
  const std::pair<const char16_t*, double TQExport4DialogF::*> spacings[] = {
      {u"edPDFColSpacing", &TQExport4DialogF::FPDFColSpacing},
      {u"edPDFRowSpacing", &TQExport4DialogF::FPDFRowSpacing},
  };
  for (const auto& [name, field] : spacings) {
    TEdit* edit = Edit(name);
    // Stores the number directly; the setter would rewrite the text while it is being typed.
    edit->OnChange = [this, edit, field = field](TObject*) {
      double value = 0;
      if (TryStrToFloat(edit->Text(), value)) this->*field = value;
    };
    // Reading the formatted text back makes the held value the one shown: 1.26 typed becomes 1.3
    // in the edit and in the field.
    edit->OnExit = [this, edit, field = field](TObject*) {
      edit->SetText(FormatFloat(u"0.0", this->*field));
      this->*field = StrToDouble(edit->Text());
    };
  }
  Edit(u"edPDFGridLineWidth")->OnChange = [this](TObject*) {
    SetPDFGridLineWidth(StrToIntDef(Edit(u"edPDFGridLineWidth")->Text(), Dialog()->PDFOptions()->GridLineWidth()));
  };

  // Page edits take effect when left; a text that is no number shows the held value again, and a
  // size the page cannot be is refused with a word of what it can be.
  const struct {
    const char16_t* Name;
    void (TQExport4DialogF::*Setter)(double);
    const char16_t* What;
    Integer Margin;  // the side, or -1 for the width (What "width") and height
  } pageEdits[] = {
      {u"edPDFPageWidth", &TQExport4DialogF::SetPDFPageWidth, u"width", -1},
      {u"edPDFPageHeight", &TQExport4DialogF::SetPDFPageHeight, u"height", -1},
      {u"edPDFPageMarginLeft", &TQExport4DialogF::SetPDFPageMarginLeft, u"left margin", 0},
      {u"edPDFPageMarginRight", &TQExport4DialogF::SetPDFPageMarginRight, u"right margin", 1},
      {u"edPDFPageMarginTop", &TQExport4DialogF::SetPDFPageMarginTop, u"top margin", 2},
      {u"edPDFPageMarginBottom", &TQExport4DialogF::SetPDFPageMarginBottom, u"bottom margin", 3},
  };
  for (const auto& e : pageEdits) {
    TEdit* edit = Edit(e.Name);
    // The row is captured by value, as the table is gone once BindPDFPage returns and the handler
    // lives on.
    edit->OnExit = [this, edit, e](TObject*) {
      const String typed = edit->Text();
      double value = 0;
      if (!TryStrToFloat(typed, value)) return ShowPDFPageValues();
      const double points = UnitsToPoints(FPDFPageUnits, value);
      double low = 0, high = kLargestPagePoints;
      if (e.Margin < 0) {
        const Integer* m = FPDFPageMargins;
        const bool across = String(e.What) == u"width";
        // With margins of 100 and 100, the width must be at least 100 + 100 + 36 = 236 points;
        // with small margins the 72 of the smallest page counts.
        low = std::max(kSmallestPagePoints, (across ? m[0] + m[1] : m[2] + m[3]) + kLeastContentPoints);
      } else {
        const bool across = e.Margin < 2;
        // A margin may take what the opposite one and the 36 points between them leave: on a width
        // of 612 with 100 on the right, the left can go to 476.
        high = (across ? FPDFPageWidth : FPDFPageHeight) - FPDFPageMargins[e.Margin ^ 1] - kLeastContentPoints;
      }
      if (points >= low && points <= high) return (this->*e.Setter)(value);
      ShowPDFPageValues();
      const String unit = kUnitNames[FPDFPageUnits];
      MessageBox(Handle(),
                 Format(u"A page %s of %s %s is not possible: it can be from %s to %s %s.",
                        {String(e.What), typed, unit, ShowPoints(FPDFPageUnits, static_cast<Integer>(std::ceil(low))),
                         ShowPoints(FPDFPageUnits, static_cast<Integer>(std::max(high, 0.0))), unit}),
                 LoadLocaleString(34466), MB_OK | MB_ICONWARNING);
    };
  }

  for (const char16_t* name : {u"edPDFColSpacing", u"edPDFRowSpacing", u"edPDFGridLineWidth", u"edPDFFontSize"})
    Edit(name)->OnKeyPress = NumberKeyPress;

  auto* format = Control<TComboBox>(u"cbPDFPageFormat");
  // A paper the margins do not fit on is refused: the list goes back to the paper kept, and the
  // message says why.
  format->OnChange = [this, format](TObject*) {
    const auto paper = static_cast<TQExportPageFormat>(format->ItemIndex());
    const String misfit = PDFMarginsMisfit(paper);
    if (misfit.empty()) return SetPDFPageFormat(paper);
    // FPDFPageFormat hasn't changed yet, so it still names the paper to go back to.
    format->SetItemIndex(FPDFPageFormat);
    MessageBox(Handle(), misfit, LoadLocaleString(34466), MB_OK | MB_ICONWARNING);
  };
  auto* units = Control<TComboBox>(u"cbPDFPageUnits");
  units->OnChange = [this, units](TObject*) { SetPDFPageUnits(static_cast<TQExportUnits>(units->ItemIndex())); };
  auto* orientation = Control<TComboBox>(u"cbPDFPageOrientation");
  orientation->OnChange = [this, orientation](TObject*) {
    SetPDFPageOrientation(static_cast<TQExportPageOrientation>(orientation->ItemIndex()));
  };

  auto* fonts = Control<TListView>(u"lvPDFFonts");
  fonts->OnChange = [this](TObject*, TListItem* Item, TItemChange Change) {
    // The list reports several changes for one click. Only the one that selects a font other than
    // the current is acted on, so losing the selection leaves the last font current.
    if (Change != ctState || !Item || !Item->Data() || Item == FPDFFontItem || !Item->Selected()) return;
    // Set first, because the show functions and the handlers of the controls they fill work on the
    // current font; set later, values could land in the font shown before.
    FPDFFontItem = Item;
    ShowPDFBaseFont();
    ShowPDFUserFont();
    ShowPDFUserFontPage();
  };
  Check(u"cbPDFEnableUserFonts")->OnClick = [this](TObject*) { ShowPDFUserFontPage(); };

  // Base font.
  auto* baseName = Control<TComboBox>(u"cbPDFFontName");
  baseName->OnChange = [this, baseName](TObject*) {
    if (TPDFFont* font = PDFCurrentFont()) font->SetBaseFont(static_cast<TPDFFontName>(baseName->ItemIndex()));
    UpdatePDFFontSample();
  };
  auto* encoding = Control<TComboBox>(u"cbPDFFontEncoding");
  encoding->OnChange = [this, encoding](TObject*) {
    if (TPDFFont* font = PDFCurrentFont()) font->SetFontEncoding(static_cast<TPDFFontEncoding>(encoding->ItemIndex()));
  };
  Edit(u"edPDFFontSize")->OnChange = [this](TObject*) {
    // The size is stored at each change of the text; an edit cleared on the way to a new number
    // counts as 10 until a digit comes.
    if (TPDFFont* font = PDFCurrentFont()) font->SetFontSize(StrToIntDef(Edit(u"edPDFFontSize")->Text(), 10));
    UpdatePDFFontSample();
  };
  const TNotifyEvent baseColor = [this](TObject*) {
    TPDFFont* font = PDFCurrentFont();
    TColor color = font ? font->FontColor() : 0;
    if (!font || !PickColor(Control<TColorDialog>(u"ColorDialog"), color) || color == font->FontColor()) return;
    font->SetFontColor(color);
    UpdatePDFFontSample();
  };
  Control<TPanel>(u"bPDFBaseFontColor")->OnClick = baseColor;
  Control<TPaintBox>(u"pbPDFBaseFontColor")->OnClick = baseColor;
  Control<TPanel>(u"paPDFSample")->OnClick = baseColor;
  auto* baseSwatch = Control<TPaintBox>(u"pbPDFBaseFontColor");
  // The swatch asks for the colour each time it paints, so other code only has to invalidate it.
  baseSwatch->OnPaint = [this, baseSwatch](TObject*) {
    if (TPDFFont* font = PDFCurrentFont()) FillPaintBoxColor(baseSwatch, font->FontColor());
  };

  // User font.
  auto* userName = Control<TComboBox>(u"cbPDFUserFontName");
  userName->OnChange = [this, userName](TObject*) {
    if (TPDFFont* font = PDFCurrentFont()) font->UserFont()->SetName(userName->Text());
    Control<TPaintBox>(u"pbPDFUserSample")->Invalidate();
  };
  auto* userSize = Control<TComboBox>(u"cbPDFUserFontSize");
  userSize->OnKeyPress = NumberKeyPress;
  userSize->OnChange = [this, userSize](TObject*) {
    if (TPDFFont* font = PDFCurrentFont()) font->UserFont()->SetSize(StrToIntDef(userSize->Text(), 10));
    Control<TPaintBox>(u"pbPDFUserSample")->Invalidate();
  };
  const std::pair<const char16_t*, TFontStyle> toggles[] = {{u"bPDFUserFontBold", fsBold},
                                                            {u"bPDFUserFontItalic", fsItalic}};
  for (const auto& [name, style] : toggles) {
    auto* button = Control<TSpeedButton>(name);
    button->OnClick = [this, button, style = style](TObject*) {
      if (TPDFFont* font = PDFCurrentFont()) SetFontStyleFlag(font->UserFont(), style, button->Down());
      Control<TPaintBox>(u"pbPDFUserSample")->Invalidate();
    };
  }
  const TNotifyEvent userColor = [this](TObject*) {
    TPDFFont* font = PDFCurrentFont();
    auto* dialog = Control<TColorDialog>(u"ColorDialog");
    TColor color = dialog->Color();
    if (!font || !PickColor(dialog, color) || color == font->UserFont()->Color()) return;
    font->UserFont()->SetColor(color);
    Control<TPaintBox>(u"pbPDFUserFontColor")->Invalidate();
    Control<TPaintBox>(u"pbPDFUserSample")->Invalidate();
  };
  Control<TPanel>(u"bPDFUserFontColor")->OnClick = userColor;
  Control<TPaintBox>(u"pbPDFUserFontColor")->OnClick = userColor;
  Control<TPaintBox>(u"pbPDFUserSample")->OnClick = userColor;
  auto* userSwatch = Control<TPaintBox>(u"pbPDFUserFontColor");
  userSwatch->OnPaint = [this, userSwatch](TObject*) {
    if (TPDFFont* font = PDFCurrentFont()) FillPaintBoxColor(userSwatch, font->UserFont()->Color());
  };
  auto* userSample = Control<TPaintBox>(u"pbPDFUserSample");
  userSample->OnPaint = [this, userSample](TObject*) {
    if (TPDFFont* font = PDFCurrentFont()) DrawFontSample(userSample, font->UserFont());
  };

  // Colour buttons press their swatch while held.
  const std::pair<const char16_t*, const char16_t*> colorButtons[] = {{u"bPDFBaseFontColor", u"pbPDFBaseFontColor"},
                                                                      {u"bPDFUserFontColor", u"pbPDFUserFontColor"}};
  for (const auto& [buttonName, swatchName] : colorButtons) {
    auto* swatch = Control<TPaintBox>(swatchName);
    // Panel and swatch both get handlers that press the swatch, so the two behave as one button.
    // The casts give the braces a single element type.
    for (TControl* pressed : {static_cast<TControl*>(Control<TPanel>(buttonName)), static_cast<TControl*>(swatch)}) {
      pressed->OnMouseDown = [swatch](TObject*, TMouseButton, TShiftState, Integer, Integer) {
        PaintBoxPressDown(swatch);
      };
      pressed->OnMouseUp = [swatch](TObject*, TMouseButton, TShiftState, Integer, Integer) { PaintBoxPressUp(swatch); };
    }
  }
}

// ---- Run and options file -------------------------------------------------------------------------

void TQExport4DialogF::CopyPDFOptions() {
  // Fonts are absent here because they are edited in this same exporter object.
  TPDFOptions* options = Control<TQExport4PDF>(u"PDFExp")->Options();
  options->SetColSpacing(FPDFColSpacing);
  options->SetRowSpacing(FPDFRowSpacing);
  options->SetGridLineWidth(FPDFGridLineWidth);
  // The exporter takes the page as the form holds it: in points, already turned.
  TQExportPDFPageOptions* page = options->PageOptions();
  // From here to the last SetUnits the numbers given are points. Without this they would be taken
  // in whatever unit the page options had, and with inches 612 would mean 612 inches.
  page->SetUnits(unDot);
  // A paper of the list keeps its exact size, which the form's whole points only come near.
  const auto [width, height] = PDFRunPageSize();
  // Runs before the margins are copied, as it may still shrink them. The width and height taken
  // above don't depend on it.
  KeepPDFMarginsOnPage();
  page->SetWidth(width);
  page->SetHeight(height);
  page->SetMarginLeft(FPDFPageMargins[0]);
  page->SetMarginRight(FPDFPageMargins[1]);
  page->SetMarginTop(FPDFPageMargins[2]);
  page->SetMarginBottom(FPDFPageMargins[3]);
  // Switching back last lets the page options convert what was set, so they end in the unit chosen
  // on the form.
  page->SetUnits(FPDFPageUnits);
}


// Sizes and margins are written in points whatever PageUnits says; that key only tells which unit
// to show. Format, unit and orientation go out as enumeration numbers, so inserting a value in one
// of those would change the meaning of saved files.
void TQExport4DialogF::WritePDFOptions(TQIniFile& Ini) {
  Ini.WriteString(u"PDF", u"ColSpacing", FormatFloat(u"0.0", FPDFColSpacing));
  Ini.WriteString(u"PDF", u"RowSpacing", FormatFloat(u"0.0", FPDFRowSpacing));
  Ini.WriteInteger(u"PDF", u"GridLineWidth", FPDFGridLineWidth);
  Ini.WriteInteger(u"PDF", u"PageFormat", FPDFPageFormat);
  Ini.WriteInteger(u"PDF", u"PageUnits", FPDFPageUnits);
  Ini.WriteInteger(u"PDF", u"PageOrientation", FPDFPageOrientation);
  Ini.WriteInteger(u"PDF", u"PageWidth", FPDFPageWidth);
  Ini.WriteInteger(u"PDF", u"PageHeight", FPDFPageHeight);
  for (Integer side = 0; side < 4; ++side) Ini.WriteInteger(u"PDF", kMarginKeys[side], FPDFPageMargins[side]);
  TPDFOptions* fonts = Control<TQExport4PDF>(u"PDFExp")->Options();
  for (Integer i = 0; i < 4; ++i) WritePDFFont(Ini, kFontSections[i], FontAt(fonts, i));
}

void TQExport4DialogF::ReadPDFOptions(TQIniFile& Ini) {
  TQExportPDFOptions* source = Dialog()->PDFOptions();
  TQExportPDFPageOptions* page = source->PageOptions();
  const TPagePoints points = PointsOf(page);
  SetPDFColSpacing(StrToDouble(Ini.ReadString(u"PDF", u"ColSpacing", FormatFloat(u"0.0", source->ColSpacing()))));
  SetPDFRowSpacing(StrToDouble(Ini.ReadString(u"PDF", u"RowSpacing", FormatFloat(u"0.0", source->RowSpacing()))));
  SetPDFGridLineWidth(Ini.ReadInteger(u"PDF", u"GridLineWidth", source->GridLineWidth()));
  // Held values are set directly: the file holds the page as it was, already turned.
  FPDFPageFormat = ReadEnumeration<TQExportPageFormat>(&Ini, u"PDF", u"PageFormat", page->Format(), pfUser);
  Control<TComboBox>(u"cbPDFPageFormat")->SetItemIndex(FPDFPageFormat);
  FPDFPageUnits = ReadEnumeration<TQExportUnits>(&Ini, u"PDF", u"PageUnits", page->Units(), unDot);
  Control<TComboBox>(u"cbPDFPageUnits")->SetItemIndex(FPDFPageUnits);
  FPDFPageOrientation =
      ReadEnumeration<TQExportPageOrientation>(&Ini, u"PDF", u"PageOrientation", page->Orientation(), poLandscape);
  Control<TComboBox>(u"cbPDFPageOrientation")->SetItemIndex(FPDFPageOrientation);
  // The saved width and height count for a user page only; a listed paper takes its size from the
  // table. SetPDFPaperPoints uses the orientation, so this has to stay below the line that reads
  // it.
  if (FPDFPageFormat == pfUser) {
    FPDFPageWidth = Ini.ReadInteger(u"PDF", u"PageWidth", points.Width);
    FPDFPageHeight = Ini.ReadInteger(u"PDF", u"PageHeight", points.Height);
  } else {
    SetPDFPaperPoints(FPDFPageFormat);
  }
  for (Integer side = 0; side < 4; ++side)
    FPDFPageMargins[side] = Ini.ReadInteger(u"PDF", kMarginKeys[side], points.Margins[side]);
  // Runs once both the size and the margins are in, since it compares them; a file can hold
  // margins its page has no room for.
  KeepPDFMarginsOnPage();
  ShowPDFPageValues();
  TPDFOptions* fonts = Control<TQExport4PDF>(u"PDFExp")->Options();
  // Loaded into the exporter's fonts, the very objects the list items point at, so the list needs
  // no refilling.
  for (Integer i = 0; i < 4; ++i) ReadPDFFont(Ini, kFontSections[i], FontAt(fonts, i), FontAt(source, i));
  if (TListItem* focused = Control<TListView>(u"lvPDFFonts")->ItemFocused()) FPDFFontItem = focused;
  // The controls still show the font as it was before the load; the order of the three calls
  // matters as in FillPDFFontList.
  ShowPDFBaseFont();
  ShowPDFUserFont();
  ShowPDFUserFontPage();
}

}  // namespace QExport4
