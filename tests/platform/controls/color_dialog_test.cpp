/*
 * Runs the colour dialog without a screen and checks the colour and the custom colours it hands
 * back. A test queues a step with QueueDialogStep before it calls Execute or ChooseColorW; the
 * step receives the open form, works its controls by name and ends with a button or key that
 * closes it. What the step sees is, as a rule, copied to captured locals and compared once the
 * dialog has closed. The conversion between RGB and the dialog's hue, luminance and saturation
 * scale is tested on its own, without a dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "platform/controls/ColorDialog.h"
#include "platform/controls/ColorDialogControls.h"
#include "platform/controls/CommDlg.h"
#include "platform/graphics/ColorHls.h"
#include "platform/system/NumberText.h"
#include "tests/platform/controls/CommonDialogFixture.h"

namespace {

class ColorDialogTest : public CommonDialogTest {
protected:
  static TColorBoxes* Boxes(TForm* Dialog, const String& Name) { return Get<TColorBoxes>(Dialog, Name); }
  // Clicks the middle of a box, taken from CellRect, so the tests do not depend on the grid's
  // measurements.
  static void ClickBox(TForm* Dialog, const String& Grid, Integer Index) {
    TColorBoxes* boxes = Boxes(Dialog, Grid);
    const TRect cell = boxes->CellRect(Index);
    TTestDriver::Click(boxes, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
  }
  static String EditText(TForm* Dialog, const String& Name) { return Get<TEdit>(Dialog, Name)->Text(); }
};

TEST(ColorHlsTest, ColoursConvertOnTheDialogsScale) {
  struct Case {
    COLORREF rgb;
    Word hue, luminance, saturation;
  };
  // Luminance and saturation run from 0 to 240, and hue moves 40 for each sixth of the colour
  // circle: red 0, yellow 40, green 80. Luminance is the mean of the largest and smallest part on
  // that scale: for (255, 128, 128) it is 383 / 510 * 240, or 180. Note the column order, with
  // luminance before saturation.
  const Case cases[] = {
      {RGB(255, 0, 0), 0, 120, 240},     {RGB(255, 255, 0), 40, 120, 240}, {RGB(0, 255, 0), 80, 120, 240},
      {RGB(0, 255, 255), 120, 120, 240}, {RGB(0, 0, 255), 160, 120, 240},  {RGB(255, 0, 255), 200, 120, 240},
      {RGB(0, 128, 0), 80, 60, 240},     {RGB(255, 128, 128), 0, 180, 240},
      // Greys have no hue; they report 160.
      {RGB(0, 0, 0), 160, 0, 0},         {RGB(255, 255, 255), 160, 240, 0}, {RGB(128, 128, 128), 160, 120, 0},
  };
  for (const Case& c : cases) {
    // 999 is off the scale, so a figure the conversion failed to set cannot pass by chance.
    Word h = 999, l = 999, s = 999;
    ColorRGBToHLS(c.rgb, h, l, s);
    EXPECT_EQ(c.hue, h) << std::hex << c.rgb;
    EXPECT_EQ(c.luminance, l) << std::hex << c.rgb;
    EXPECT_EQ(c.saturation, s) << std::hex << c.rgb;
  }
  // The same table read backwards: each triple must give exactly the colour it came from, greys
  // included.
  for (const Case& c : cases) EXPECT_EQ(c.rgb, ColorHLSToRGB(c.hue, c.luminance, c.saturation)) << std::hex << c.rgb;
  // Out-of-range figures are held to the scale rather than wrapping round.
  EXPECT_EQ(RGB(255, 255, 255), ColorHLSToRGB(0, 1000, 1000));
}

TEST_F(ColorDialogTest, TheStartingColourIsSelectedWhereItStandsAndCancelKeepsIt) {
  struct Case {
    TColor start;
    Integer basic, custom;  // the box selected; -1: none
  };
  // Boxes are counted from 0 in both grids. The start colour is looked up in each of them, and one
  // found in neither leaves both without a selection.
  const Case cases[] = {
      {clBlack, 40, -1},
      {static_cast<TColor>(RGB(0, 128, 128)), 19, -1},
      {static_cast<TColor>(0xCE6B00), -1, 0},  // the first custom colour
      {static_cast<TColor>(RGB(1, 2, 3)), -1, -1},
      {clBtnShadow, 43, -1},  // a system colour starts as its RGB (grey)
  };
  for (const Case& c : cases) {
    TColorDialog dialog(nullptr);
    dialog.CustomColors()->Add(u"ColorA=CE6B00");
    dialog.SetColor(c.start);
    // -2 is neither a box nor the -1 for none, so it would show that the step never ran.
    Integer basic = -2, custom = -2;
    QueueDialogStep([&](TForm* form) {
      basic = Boxes(form, u"BasicColors")->ItemIndex();
      custom = Boxes(form, u"CustomColors")->ItemIndex();
      Press(form, u"CancelButton");
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(c.basic, basic) << std::hex << c.start;
    EXPECT_EQ(c.custom, custom) << std::hex << c.start;
    EXPECT_EQ(c.start, dialog.Color());
    // The list keeps its one entry after Cancel; it is not filled up to sixteen colours as it is
    // after OK.
    EXPECT_EQ(1, dialog.CustomColors()->Count());
  }
  ASSERT_EQ(5u, ShownDialogs().size());
  EXPECT_EQ(dkColor, ShownDialogs()[0].Kind);
  EXPECT_EQ(u"Color", ShownDialogs()[0].Caption);
}

TEST_F(ColorDialogTest, ABasicColourPickedByMouseOrKeysIsTheResult) {
  TColorDialog dialog(nullptr);
  QueueDialogStep([&](TForm* form) {
    ClickBox(form, u"BasicColors", 8);
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(clRed, dialog.Color());

  // From red (box 8): down one row and right one box, then Enter answers OK.
  QueueDialogStep([&](TForm*) {
    // The dialog still holds red from the first run, so it opens with box 8 selected. The keys go
    // to the focused control, which is why this step needs no form.
    TTestDriver::Key(VK_DOWN);
    TTestDriver::Key(VK_RIGHT);
    TTestDriver::Key(VK_RETURN);
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(static_cast<TColor>(RGB(255, 128, 64)), dialog.Color());
}

TEST_F(ColorDialogTest, ACustomColourDefinedByRgbRoundTripsThroughCustomColors) {
  TColorDialog dialog(nullptr);
  dialog.CustomColors()->Add(u"ColorA=CE6B00");
  dialog.CustomColors()->Add(u"ColorB=EC7A00");
  dialog.CustomColors()->Add(u"Other=kept");
  COLORREF shown[3] = {};
  QueueDialogStep([&](TForm* form) {
    TColorBoxes* custom = Boxes(form, u"CustomColors");
    // Read before the first click, so these are the colours as loaded from the list.
    for (Integer i = 0; i < 3; ++i) shown[i] = custom->Colors(i);
    ClickBox(form, u"CustomColors", 2);  // where the new colour goes
    // The pane with the edits and the add button is closed at the start and has to be opened
    // first.
    Press(form, u"DefineButton");
    TypeInto(form, u"RedEdit", u"10");
    TypeInto(form, u"GreenEdit", u"20");
    TypeInto(form, u"BlueEdit", u"30");
    Press(form, u"AddCustomButton");
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(0xCE6B00u, shown[0]);
  EXPECT_EQ(0xEC7A00u, shown[1]);
  EXPECT_EQ(0xFFFFFFu, shown[2]);  // no entry: white
  EXPECT_EQ(static_cast<TColor>(RGB(10, 20, 30)), dialog.Color());
  TStrings* list = dialog.CustomColors();
  EXPECT_EQ(u"CE6B00", list->Values(u"ColorA"));
  EXPECT_EQ(u"EC7A00", list->Values(u"ColorB"));
  // The text is hexadecimal in the order blue, green, red: 30, 20, 10 become 1E, 14, 0A.
  EXPECT_EQ(u"1E140A", list->Values(u"ColorC"));
  for (Char letter = u'D'; letter <= u'P'; ++letter) EXPECT_EQ(u"FFFFFF", list->Values(u"Color" + String(1, letter)));
  EXPECT_EQ(u"kept", list->Values(u"Other"));
  // OK writes back all sixteen boxes, ColorA to ColorP, and leaves the foreign entry alone: 16 + 1
  // = 17.
  EXPECT_EQ(17, list->Count());

  // Next time the colour is among the custom boxes, and picking it gives it back.
  dialog.SetColor(clWhite);
  QueueDialogStep([&](TForm* form) {
    ClickBox(form, u"CustomColors", 2);
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(static_cast<TColor>(RGB(10, 20, 30)), dialog.Color());
}

TEST_F(ColorDialogTest, TheFieldTheBarAndTheEditsDefineOneColour) {
  TColorDialog dialog(nullptr);
  dialog.SetColor(clRed);
  // The pane is open from the start, so the step can use the field, the bar and the edits without
  // pressing the define button.
  dialog.SetOptions(TColorDialogOptions{cdFullOpen});
  String hue, sat, lum, red, green, blue;
  QueueDialogStep([&](TForm* form) {
    EXPECT_EQ(u"0", EditText(form, u"HueEdit"));
    EXPECT_EQ(u"240", EditText(form, u"SatEdit"));
    EXPECT_EQ(u"120", EditText(form, u"LumEdit"));
    auto* spectrum = Get<TColorSpectrum>(form, u"Spectrum");
    // PointOf turns hue 80 and saturation 240 into a pixel, and RowOf below does the same for a
    // luminance, so the test holds at whatever size the controls have.
    const TPoint pureGreen = spectrum->PointOf(80, 240);
    TTestDriver::Click(spectrum, pureGreen.X, pureGreen.Y);
    auto* bar = Get<TLuminanceBar>(form, u"LuminanceBar");
    // The bar changes the luminance only. Green falls from 120 to 60, half of it, which is RGB(0,
    // 128, 0), while hue and saturation stay at 80 and 240.
    TTestDriver::Click(bar, 5, bar->RowOf(60));
    hue = EditText(form, u"HueEdit");
    sat = EditText(form, u"SatEdit");
    lum = EditText(form, u"LumEdit");
    red = EditText(form, u"RedEdit");
    green = EditText(form, u"GreenEdit");
    blue = EditText(form, u"BlueEdit");
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(u"80", hue);
  EXPECT_EQ(u"240", sat);
  EXPECT_EQ(u"60", lum);
  EXPECT_EQ(u"0", red);
  EXPECT_EQ(u"128", green);
  EXPECT_EQ(u"0", blue);
  EXPECT_EQ(static_cast<TColor>(RGB(0, 128, 0)), dialog.Color());

  // HLS typed in; a figure beyond the scale is held at its end and shown so.
  QueueDialogStep([&](TForm* form) {
    TypeInto(form, u"HueEdit", u"160");
    TypeInto(form, u"LumEdit", u"999");
    lum = EditText(form, u"LumEdit");
    // At luminance 240 the colour is white whatever the hue. Hue 160 and saturation 240 must
    // outlast that, or going back to 120 would not give pure blue.
    TypeInto(form, u"LumEdit", u"120");
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(u"240", lum);
  EXPECT_EQ(clBlue, dialog.Color());
}

TEST_F(ColorDialogTest, OptionsOpenOrBarTheCustomPane) {
  struct Case {
    TColorDialogOptions options;
    bool paneAtStart, defineEnabled, paneAfterDefine;
  };
  // cdFullOpen starts with the pane open, which leaves the define button nothing to do and
  // disabled. cdPreventFullOpen disables it with the pane shut. The two options in the last case
  // affect neither.
  const Case cases[] = {
      {{}, false, true, true},
      {{cdFullOpen}, true, false, true},
      {{cdPreventFullOpen}, false, false, false},
      {{cdAnyColor, cdSolidColor}, false, true, true},
  };
  for (const Case& c : cases) {
    TColorDialog dialog(nullptr);
    dialog.SetOptions(c.options);
    bool paneAtStart = false, defineEnabled = false, paneAfterDefine = false;
    Integer widthBefore = 0, widthAfter = 0;
    QueueDialogStep([&](TForm* form) {
      TControl* pane = Get<TControl>(form, u"CustomPane");
      paneAtStart = pane->Visible();
      widthBefore = form->ClientWidth();
      defineEnabled = Get<TButton>(form, u"DefineButton")->Enabled();
      // Pressed in all the cases, also where the button is disabled; there the pane must stay as
      // it was.
      Press(form, u"DefineButton");
      paneAfterDefine = pane->Visible();
      widthAfter = form->ClientWidth();
      Press(form, u"CancelButton");
    });
    dialog.Execute();
    EXPECT_EQ(c.paneAtStart, paneAtStart) << c.options.Bits();
    EXPECT_EQ(c.defineEnabled, defineEnabled) << c.options.Bits();
    EXPECT_EQ(c.paneAfterDefine, paneAfterDefine) << c.options.Bits();
    // The pane widens the form.
    EXPECT_EQ(c.paneAfterDefine, widthAfter > 300) << c.options.Bits();
    // 300 pixels lies between the form's client widths without and with the pane.
    EXPECT_EQ(c.paneAtStart, widthBefore > 300) << c.options.Bits();
  }
}

TEST_F(ColorDialogTest, CancelChangesNeitherTheColourNorTheCustomColours) {
  TColorDialog dialog(nullptr);
  dialog.SetColor(clTeal);
  dialog.CustomColors()->Add(u"ColorA=CE6B00");
  QueueDialogStep([&](TForm* form) {
    ClickBox(form, u"BasicColors", 8);
    Press(form, u"DefineButton");
    // This changes a box inside the dialog only. The list is written on OK, so after Cancel it
    // must still hold just its one entry.
    Press(form, u"AddCustomButton");
    Press(form, u"CancelButton");
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(clTeal, dialog.Color());
  ASSERT_EQ(1, dialog.CustomColors()->Count());
  EXPECT_EQ(u"ColorA=CE6B00", dialog.CustomColors()->Strings(0));
  // Headless without a step, the dialog cancels by itself.
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(clTeal, dialog.Color());
}

TEST_F(ColorDialogTest, ChooseColorReadsAndWritesTheSixteenCustomColours) {
  COLORREF custom[16];
  // Sixteen different dark reds, so that a lost, moved or swapped entry would show.
  for (Integer i = 0; i < 16; ++i) custom[i] = RGB(static_cast<Byte>(i), 0, 0);
  const COLORREF before[16] = {custom[0], custom[1], custom[2], custom[3], custom[4], custom[5], custom[6], custom[7],
                               custom[8], custom[9], custom[10], custom[11], custom[12], custom[13], custom[14], custom[15]};
  CHOOSECOLORW cc;
  // The array stays the caller's: the dialog loads its boxes from it and writes them back when OK
  // is pressed.
  cc.lpCustColors = custom;
  cc.rgbResult = RGB(0, 0, 255);  // no CC_RGBINIT: the dialog starts black
  Integer startBox = -2;
  std::vector<COLORREF> shown;
  QueueDialogStep([&](TForm* form) {
    startBox = Boxes(form, u"BasicColors")->ItemIndex();
    TColorBoxes* boxes = Boxes(form, u"CustomColors");
    for (Integer i = 0; i < boxes->Count(); ++i) shown.push_back(boxes->Colors(i));
    // The order of the two clicks matters: this one picks the box to be filled, the next one the
    // colour that goes into it.
    ClickBox(form, u"CustomColors", 15);
    ClickBox(form, u"BasicColors", 47);  // white, into the last box
    Press(form, u"DefineButton");
    Press(form, u"AddCustomButton");
    Press(form, u"AddCustomButton");  // the target moved on: the first box
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(ChooseColorW(&cc));
  EXPECT_EQ(0u, CommDlgExtendedError());
  // Box 40 is black, so the blue in rgbResult was ignored because the flag was not set.
  EXPECT_EQ(40, startBox);
  EXPECT_EQ(std::vector<COLORREF>(before, before + 16), shown);
  EXPECT_EQ(RGB(255, 255, 255), cc.rgbResult);
  EXPECT_EQ(RGB(255, 255, 255), custom[15]);
  EXPECT_EQ(RGB(255, 255, 255), custom[0]);
  // The target went from box 15 round to box 0, so boxes 1 to 14 must be as they were.
  EXPECT_TRUE(std::equal(custom + 1, custom + 15, before + 1));

  // Cancelled: neither the colour nor the array changes.
  cc.Flags = CC_RGBINIT;
  // A fresh copy, because the first run has changed boxes 0 and 15.
  const COLORREF kept[16] = {custom[0], custom[1], custom[2], custom[3], custom[4], custom[5], custom[6], custom[7],
                             custom[8], custom[9], custom[10], custom[11], custom[12], custom[13], custom[14], custom[15]};
  QueueDialogStep([&](TForm* form) {
    ClickBox(form, u"BasicColors", 0);
    Press(form, u"DefineButton");
    Press(form, u"AddCustomButton");
    Press(form, u"CancelButton");
  });
  EXPECT_FALSE(ChooseColorW(&cc));
  EXPECT_EQ(0u, CommDlgExtendedError());
  EXPECT_EQ(RGB(255, 255, 255), cc.rgbResult);
  EXPECT_TRUE(std::equal(custom, custom + 16, kept));
}

TEST_F(ColorDialogTest, ChooseColorRefusesAStructureItCannotUse) {
  COLORREF custom[16] = {};
  // Left as constructed, so it has no array for the custom colours.
  CHOOSECOLORW noArray;
  CHOOSECOLORW wrongSize;
  // The array is supplied here so that the size is the only thing wrong.
  wrongSize.lpCustColors = custom;
  wrongSize.lStructSize = 76;
  const struct {
    CHOOSECOLORW* cc;
    DWORD error;
  } cases[] = {{nullptr, CDERR_INITIALIZATION}, {&noArray, CDERR_INITIALIZATION}, {&wrongSize, CDERR_STRUCTSIZE}};
  for (const auto& c : cases) {
    // Cleared for each case, since the first two expect the same code and one left over could pass
    // for the next.
    SetCommDlgExtendedError(0);
    EXPECT_FALSE(ChooseColorW(c.cc));
    EXPECT_EQ(c.error, CommDlgExtendedError());
  }
  // All three are refused before a dialog is put up.
  EXPECT_TRUE(ShownDialogs().empty());
}

TEST_F(ColorDialogTest, AFormTextSetsTheDialogsProperties) {
  // The text is registered under the class name, and Create below builds the form from it, with
  // the dialog as a component of that form.
  RegisterFormText(u"TForm", uR"(object Host: TForm
  object ColorDialog: TColorDialog
    Color = clNavy
    CustomColors.Strings = (
      'ColorA=CE6B00'
      'ColorB=EC7A00')
    Options = [cdFullOpen, cdAnyColor]
  end
end
)");
  std::unique_ptr<TForm> host(TCustomForm::Create<TForm>(nullptr));
  // Taken back as soon as the form exists, so that other tests creating a TForm do not get this
  // text.
  UnregisterFormText(u"TForm");
  // The host owns the dialog, so this pointer is valid only as long as the host is and must not be
  // deleted.
  auto* dialog = dynamic_cast<TColorDialog*>(host->FindComponent(u"ColorDialog"));
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(clNavy, dialog->Color());
  EXPECT_EQ(u"EC7A00", dialog->CustomColors()->Values(u"ColorB"));
  EXPECT_EQ((TColorDialogOptions{cdFullOpen, cdAnyColor}), dialog->Options());
}

}  // namespace
