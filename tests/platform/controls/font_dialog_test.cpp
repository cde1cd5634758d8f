/*
 * Drives the font dialog through the TFontDialog component and through ChooseFontW, with no user
 * present. A test queues a step, then opens the dialog; the step works the form's controls by name
 * and copies what it sees into locals, which the test checks once the call has returned. The step
 * has to be queued first, because a dialog with none waiting is cancelled. The message box script
 * is shared between tests, so the fixture resets it before and after a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/controls/ComboBox.h"
#include "platform/controls/CommDlg.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/FontDialog.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/FontScripts.h"
#include "tests/platform/controls/CommonDialogFixture.h"

namespace {

// Adds helpers that work the font form's combos by name. Some tests compare the number of message
// boxes shown with fixed counts such as 5 and 2, so boxes from one test must not carry over into
// the next.
class FontDialogTest : public CommonDialogTest {
protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    ResetMessageBoxScript();
  }
  void TearDown() override {
    ResetMessageBoxScript();
    CommonDialogTest::TearDown();
  }

  // Picks the item reading Text in the combo called Name, as a user does.
  static void Pick(TForm* Dialog, const String& Name, const String& Text) {
    auto* combo = Get<TComboBox>(Dialog, Name);
    // IndexOf gives -1 for a text the list lacks. Throwing names the missing item and its combo,
    // instead of passing a negative index on to SelectItem.
    const Integer index = combo->Items()->IndexOf(Text);
    if (index < 0) throw Exception(u"\"%s\" is not in %s", {Text, Name});
    TTestDriver::SelectItem(combo, index);
  }
  // What the combo shows: its edit part, or for a list style the selected item.
  static String TextOf(TForm* Dialog, const String& Name) {
    auto* combo = Get<TComboBox>(Dialog, Name);
    // The two styles with an edit part can hold text that matches no item, so Text is read and not
    // the selection. For a list style, -1 means nothing is selected and gives an empty string.
    if (combo->Style() == csSimple || combo->Style() == csDropDown) return combo->Text();
    return combo->ItemIndex() >= 0 ? combo->Items()->Strings(combo->ItemIndex()) : String();
  }
  static void Tick(TForm* Dialog, const String& Name) { ClickCentre(Get<TCheckBox>(Dialog, Name)); }

  static LOGFONT Face(const String& Name, Integer Height) {
    LOGFONT lf;
    SetLogFontFaceName(lf, Name);
    lf.lfHeight = Height;
    return lf;
  }
  // The default flags start the dialog from Lf and show the effects; a test that wants either
  // switched off passes its own. ChooseFontW writes its answer through the Lf pointer, so the
  // caller's LOGFONT must outlive the call.
  static CHOOSEFONTW Request(LOGFONT* Lf, COLORREF Color, DWORD Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS) {
    CHOOSEFONTW cf;
    cf.lpLogFont = Lf;
    cf.rgbColors = Color;
    cf.Flags = Flags;
    return cf;
  }
};

TEST_F(FontDialogTest, EveryChoiceComesBackInTheFont) {
  TFontDialog dialog(nullptr);
  TFont start;
  start.SetName(u"Arial");
  start.SetSize(10);
  start.SetCharset(DEFAULT_CHARSET);
  dialog.SetFont(&start);
  String face, style, size;
  QueueDialogStep([&](TForm* form) {
    face = TextOf(form, u"FontName");
    style = TextOf(form, u"FontStyle");
    size = TextOf(form, u"FontSize");
    Pick(form, u"FontName", u"Times New Roman");
    Pick(form, u"FontStyle", u"Bold Italic");
    TypeInto(form, u"FontSize", u"12");
    Tick(form, u"Underline");
    Tick(form, u"StrikeOut");
    Pick(form, u"FontColor", u"Red");
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(u"Arial", face);
  EXPECT_EQ(u"Regular", style);
  EXPECT_EQ(u"10", size);
  TFont* font = dialog.Font();
  EXPECT_EQ(u"Times New Roman", font->Name());
  // 12 points at 96 dots per inch is 12 * 96 / 72 = 16 pixels; the minus sign marks a character
  // height, not a cell height.
  EXPECT_EQ(-16, font->Height());
  EXPECT_EQ(12, font->Size());
  EXPECT_EQ((TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut}), font->Style());
  EXPECT_EQ(clRed, font->Color());
  EXPECT_EQ(ANSI_CHARSET, font->Charset());  // a new face takes its script's charset
  ASSERT_EQ(1u, ShownDialogs().size());
  EXPECT_EQ(dkFont, ShownDialogs()[0].Kind);
  EXPECT_EQ(u"Font", ShownDialogs()[0].Caption);
}

TEST_F(FontDialogTest, WhatTheUserLeavesAloneStaysAsItWas) {
  // Only the size changes: the charset (DEFAULT_CHARSET) and a system colour stay.
  TFontDialog dialog(nullptr);
  dialog.Font()->SetName(u"Tahoma");
  dialog.Font()->SetCharset(DEFAULT_CHARSET);
  dialog.Font()->SetColor(clWindowText);
  dialog.Font()->SetStyle(TFontStyles{fsUnderline});
  QueueDialogStep([&](TForm* form) {
    TypeInto(form, u"FontSize", u"9");
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(u"Tahoma", dialog.Font()->Name());
  EXPECT_EQ(-12, dialog.Font()->Height());
  EXPECT_EQ(DEFAULT_CHARSET, dialog.Font()->Charset());
  EXPECT_EQ(clWindowText, dialog.Font()->Color());
  EXPECT_EQ(TFontStyles{fsUnderline}, dialog.Font()->Style());

  // Through the entry point: a cell height, a semibold weight, a width and a colour outside the
  // sixteen survive a dialog in which nothing is touched.
  LOGFONT lf = Face(u"Arial", 16);
  lf.lfWeight = 600;
  lf.lfWidth = 5;
  lf.lfCharSet = DEFAULT_CHARSET;
  CHOOSEFONTW cf = Request(&lf, RGB(1, 2, 3));
  String colour;
  QueueDialogStep([&](TForm* form) {
    // RGB(1, 2, 3) equals none of the listed colours, so the combo shows Custom. OK with that
    // entry still selected has to hand back the caller's own value.
    colour = TextOf(form, u"FontColor");
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(ChooseFontW(&cf));
  EXPECT_EQ(u"Custom", colour);
  // Working the height out again from a size in points would give a negative character height, so
  // a positive 16 shows that an untouched size leaves lfHeight alone.
  EXPECT_EQ(16, lf.lfHeight);
  EXPECT_EQ(600, lf.lfWeight);
  EXPECT_EQ(5, lf.lfWidth);
  EXPECT_EQ(DEFAULT_CHARSET, lf.lfCharSet);
  EXPECT_EQ(RGB(1, 2, 3), cf.rgbColors);
  EXPECT_EQ(u"Arial", LogFontFaceName(lf));
}

TEST_F(FontDialogTest, SizesBecomeHeightsAtNinetySixDotsPerInch) {
  // Heights are size * 96 / 72, rounded and negated: 8 gives 10.67 and so -11, 10 gives 13.33 and
  // so -13, 10.5 gives exactly 14. The tenths are for iPointSize, where 10.5 points is 105.
  const struct {
    const char16_t* size;
    Integer height, tenths;
  } cases[] = {{u"8", -11, 80}, {u"9", -12, 90}, {u"10", -13, 100}, {u"10.5", -14, 105}, {u"12", -16, 120}, {u"72", -96, 720}};
  for (const auto& c : cases) {
    // The starting height equals none of the expected ones, so a height left unchanged cannot
    // pass.
    LOGFONT lf = Face(u"Courier New", -20);
    CHOOSEFONTW cf = Request(&lf, 0);
    QueueDialogStep([&](TForm* form) {
      TypeInto(form, u"FontSize", c.size);
      Press(form, u"OKButton");
    });
    ASSERT_TRUE(ChooseFontW(&cf)) << UTF8Encode(c.size);
    EXPECT_EQ(c.height, lf.lfHeight) << UTF8Encode(c.size);
    EXPECT_EQ(c.tenths, cf.iPointSize) << UTF8Encode(c.size);
    EXPECT_EQ(0u, CommDlgExtendedError());
  }
}

TEST_F(FontDialogTest, TheScriptListFollowsTheFace) {
  // The faces the project's font configuration maps: Latin faces write Cyrillic and Greek too,
  // the CJK face Chinese.
  const auto has = [](const String& face, TFontCharset charset) {
    // Membership is enough here, as a face may write further scripts. Order matters for the first
    // entry, which a new face falls back to.
    const std::vector<TFontCharset> charsets = FontCharsets(face);
    return std::find(charsets.begin(), charsets.end(), charset) != charsets.end();
  };
  EXPECT_EQ(ANSI_CHARSET, FontCharsets(u"Arial").front());
  EXPECT_TRUE(has(u"Arial", RUSSIAN_CHARSET));
  EXPECT_TRUE(has(u"Times New Roman", GREEK_CHARSET));
  EXPECT_TRUE(has(u"SimSun", GB2312_CHARSET));
  EXPECT_FALSE(has(u"Arial", GB2312_CHARSET));
  EXPECT_EQ(u"Cyrillic", CharsetScriptName(RUSSIAN_CHARSET));

  // The face stays, the script changes: the charset is the script's.
  LOGFONT lf = Face(u"Arial", -13);
  lf.lfCharSet = ANSI_CHARSET;
  CHOOSEFONTW cf = Request(&lf, 0);
  String shown;
  QueueDialogStep([&](TForm* form) {
    shown = TextOf(form, u"Script");
    Pick(form, u"Script", u"Cyrillic");
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(ChooseFontW(&cf));
  EXPECT_EQ(u"Western", shown);
  EXPECT_EQ(RUSSIAN_CHARSET, lf.lfCharSet);

  // A new face that writes the script keeps it; one that does not falls back to its first.
  QueueDialogStep([&](TForm* form) {
    // This run starts from what the first one left in lf: Arial with RUSSIAN_CHARSET. Script is
    // read after the pick, so it shows what the change of face did to it.
    Pick(form, u"FontName", u"Courier New");
    shown = TextOf(form, u"Script");
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(ChooseFontW(&cf));
  EXPECT_EQ(u"Cyrillic", shown);
  EXPECT_EQ(RUSSIAN_CHARSET, lf.lfCharSet);
  EXPECT_EQ(u"Courier New", LogFontFaceName(lf));
}

TEST_F(FontDialogTest, OkIsRefusedUntilTheFaceAndSizeMakeAFont) {
  LOGFONT lf = Face(u"Arial", -13);
  const LOGFONT before = lf;
  CHOOSEFONTW cf = Request(&lf, 0);
  std::vector<bool> stillShowing;
  QueueDialogStep([&](TForm* form) {
    // The first and last texts are not numbers; 0 and 2000 fall outside 1 to 1638. A refused OK
    // leaves the form visible with ModalResult at mrNone, so the same step can go on to the next
    // value.
    for (const char16_t* size : {u"abc", u"0", u"2000", u""}) {
      TypeInto(form, u"FontSize", size);
      Press(form, u"OKButton");
      stillShowing.push_back(form->Visible() && form->ModalResult() == mrNone);
    }
    // A valid size goes in first, so that the fifth refusal can be due to the blank face alone.
    TypeInto(form, u"FontSize", u"11");
    TypeInto(form, u"FontName", u"  ");
    Press(form, u"OKButton");
    stillShowing.push_back(form->Visible() && form->ModalResult() == mrNone);
    Press(form, u"CancelButton");
  });
  EXPECT_FALSE(ChooseFontW(&cf));
  EXPECT_EQ(std::vector<bool>(5, true), stillShowing);
  ASSERT_EQ(5u, ShownMessageBoxes().size());
  EXPECT_EQ(u"Size must be a number.", ShownMessageBoxes()[0].Text);
  EXPECT_EQ(u"Size must be between 1 and 1638 points.", ShownMessageBoxes()[1].Text);
  EXPECT_EQ(u"Size must be between 1 and 1638 points.", ShownMessageBoxes()[2].Text);
  EXPECT_EQ(u"Size must be a number.", ShownMessageBoxes()[3].Text);
  EXPECT_EQ(u"There is no font with that name.\nChoose a font from the list of fonts.", ShownMessageBoxes()[4].Text);
  EXPECT_EQ(u"Font", ShownMessageBoxes()[4].Caption);
  EXPECT_EQ(0, std::memcmp(&before, &lf, sizeof(LOGFONT)));  // cancelled: untouched
}

TEST_F(FontDialogTest, TypingSelectsTheFaceItBeginsAndOkRefusesAFaceThatDoesNotExist) {
  LOGFONT lf = Face(u"Arial", -13);
  CHOOSEFONTW cf = Request(&lf, 0);
  bool barShown = false, initialInView = false;
  std::vector<String> selected, texts;
  std::vector<bool> stillShowing;
  QueueDialogStep([&](TForm* form) {
    auto* faces = Get<TComboBox>(form, u"FontName");
    // The face list overflows: it has a scroll bar and shows the face selected.
    TWinControl* list = FindControl(faces->ListHandle());
    barShown = list != nullptr && (list->Style() & WS_VSCROLL) != 0;
    const Integer top = static_cast<Integer>(faces->Perform(CB_GETTOPINDEX));
    // The selected index must lie from top up to, but not including, top plus the rows that fit.
    // Integer division drops a row that is cut off: 100 pixels of 16-pixel items would count as 6
    // rows.
    initialInView = faces->ItemIndex() >= top && faces->ItemIndex() < top + list->ClientHeight() / faces->ItemHeight();
    auto typed = [&](const String& text) {
      // TypeText names no control, so this relies on the TypeInto call before it having emptied
      // FontName and left the typing to go there. Selection and text are recorded apart because
      // they differ: the list moves to a whole name while the edit keeps the part typed.
      TTestDriver::TypeText(text);
      selected.push_back(faces->ItemIndex() >= 0 ? faces->Items()->Strings(faces->ItemIndex()) : String());
      texts.push_back(faces->Text());
    };
    auto ok = [&] {
      Press(form, u"OKButton");
      stillShowing.push_back(form->Visible() && form->ModalResult() == mrNone);
    };
    TypeInto(form, u"FontName", u"");
    typed(u"times new");
    // Refused although the list has Times New Roman selected: OK goes by the text, and this is
    // just the start of a name.
    ok();
    TypeInto(form, u"FontName", u"No Such Face");
    ok();
    TypeInto(form, u"FontName", u"");
    typed(u"times new");
    // Typing continues the text already there and completes the name. It differs from the list's
    // entry in capitals alone, and the next OK accepts it.
    typed(u" roman");
    ok();
  });
  ASSERT_TRUE(ChooseFontW(&cf));
  EXPECT_TRUE(barShown);
  EXPECT_TRUE(initialInView);
  EXPECT_EQ(selected, (std::vector<String>{u"Times New Roman", u"Times New Roman", u"Times New Roman"}));
  EXPECT_EQ(texts, (std::vector<String>{u"times new", u"times new", u"times new roman"})) << "the text stays as typed";
  EXPECT_EQ(stillShowing, (std::vector<bool>{true, true, false}));
  ASSERT_EQ(2u, ShownMessageBoxes().size());
  for (const auto& box : ShownMessageBoxes())
    EXPECT_EQ(u"There is no font with that name.\nChoose a font from the list of fonts.", box.Text);
  EXPECT_EQ(u"Times New Roman", LogFontFaceName(lf)) << "spelt as the list spells it";
}

TEST_F(FontDialogTest, WithoutEffectsTheirFlagsAndColourPassThrough) {
  LOGFONT lf = Face(u"Arial", -13);
  // Underline and colour have no controls in this dialog and must come back unchanged. Picking
  // Bold as well proves that OK did write to lf.
  lf.lfUnderline = 1;
  CHOOSEFONTW cf = Request(&lf, RGB(9, 9, 9), CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
  bool effectsShown = true;
  QueueDialogStep([&](TForm* form) {
    effectsShown = Get<TControl>(form, u"EffectsGroup")->Visible();
    Pick(form, u"FontStyle", u"Bold");
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(ChooseFontW(&cf));
  EXPECT_FALSE(effectsShown);
  EXPECT_EQ(1, lf.lfUnderline);
  EXPECT_EQ(FW_BOLD, lf.lfWeight);
  EXPECT_EQ(0, lf.lfItalic);
  EXPECT_EQ(RGB(9, 9, 9), cf.rgbColors);

  // Without CF_INITTOLOGFONTSTRUCT the dialog starts blank and the font is made from scratch.
  LOGFONT blank = Face(u"Times New Roman", -40);
  CHOOSEFONTW fresh = Request(&blank, 0, CF_SCREENFONTS | CF_EFFECTS);
  String face, size;
  QueueDialogStep([&](TForm* form) {
    face = TextOf(form, u"FontName");
    size = TextOf(form, u"FontSize");
    Pick(form, u"FontName", u"Tahoma");
    Pick(form, u"FontSize", u"8");
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(ChooseFontW(&fresh));
  EXPECT_EQ(u"", face);
  EXPECT_EQ(u"", size);
  EXPECT_EQ(u"Tahoma", LogFontFaceName(blank));
  EXPECT_EQ(-11, blank.lfHeight);
  EXPECT_EQ(FW_NORMAL, blank.lfWeight);
}

TEST_F(FontDialogTest, CancelLeavesTheFontAsItWas) {
  TFontDialog dialog(nullptr);
  dialog.Font()->SetName(u"Courier New");
  dialog.Font()->SetSize(14);
  dialog.Font()->SetColor(clNavy);
  TFont before;
  before.Assign(dialog.Font());
  Integer changes = 0;
  // Attached once the font is set up, so the count covers nothing but the two Execute calls.
  // Applying the picks and then putting the old values back would pass the comparisons below but
  // not this count.
  dialog.Font()->OnChange = [&](TObject*) { ++changes; };
  QueueDialogStep([&](TForm* form) {
    Pick(form, u"FontName", u"Arial");
    Pick(form, u"FontStyle", u"Bold");
    Pick(form, u"FontColor", u"Red");
    Press(form, u"CancelButton");
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_FALSE(dialog.Execute());  // headless, unscripted: cancelled
  EXPECT_EQ(0, changes);
  EXPECT_EQ(before.Name(), dialog.Font()->Name());
  EXPECT_EQ(before.Height(), dialog.Font()->Height());
  EXPECT_EQ(before.Style(), dialog.Font()->Style());
  EXPECT_EQ(clNavy, dialog.Font()->Color());
}

TEST_F(FontDialogTest, ChooseFontRefusesAStructureItCannotUse) {
  LOGFONT lf;
  CHOOSEFONTW noFont;
  CHOOSEFONTW wrongSize = Request(&lf, 0);
  // The rest of the structure is usable, so the size alone explains this refusal.
  wrongSize.lStructSize = 60;
  const struct {
    CHOOSEFONTW* cf;
    DWORD error;
  } cases[] = {{nullptr, CDERR_INITIALIZATION}, {&noFont, CDERR_INITIALIZATION}, {&wrongSize, CDERR_STRUCTSIZE}};
  for (const auto& c : cases) {
    EXPECT_FALSE(ChooseFontW(c.cf));
    EXPECT_EQ(c.error, CommDlgExtendedError());
  }
  EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(FontDialogTest, AFormTextSetsTheDialogsFontAndOptions) {
  // The text is registered under the class name, where Create finds it. It is dropped as soon as
  // host is built, so that a TForm created later does not read it too.
  RegisterFormText(u"TForm", uR"(object Host: TForm
  object FontDialog: TFontDialog
    Font.Charset = GB2312_CHARSET
    Font.Color = clMaroon
    Font.Height = -15
    Font.Name = 'Arial'
    Font.Style = [fsItalic]
    Options = [fdEffects, fdForceFontExist]
  end
end
)");
  std::unique_ptr<TForm> host(TCustomForm::Create<TForm>(nullptr));
  UnregisterFormText(u"TForm");
  auto* dialog = dynamic_cast<TFontDialog*>(host->FindComponent(u"FontDialog"));
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(u"Arial", dialog->Font()->Name());
  EXPECT_EQ(-15, dialog->Font()->Height());
  EXPECT_EQ(GB2312_CHARSET, dialog->Font()->Charset());
  EXPECT_EQ(clMaroon, dialog->Font()->Color());
  EXPECT_EQ(TFontStyles{fsItalic}, dialog->Font()->Style());
  EXPECT_EQ((TFontDialogOptions{fdEffects, fdForceFontExist}), dialog->Options());
  // A new dialog has fdEffects alone, so fdForceFontExist above must have come from the text.
  EXPECT_EQ(TFontDialogOptions{fdEffects}, TFontDialog(nullptr).Options());
}

}  // namespace
