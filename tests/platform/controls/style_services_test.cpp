/*
 * Checks the style services that controls ask for themed drawing, first with the default object
 * and then with a recording one put in its place. The default reports themes as off and refuses
 * drawing, size and theme colour requests, yet it still translates element states into part and
 * state numbers. The recorder accepts such requests, answers with preset values and keeps a list
 * of them. The services are shared by the whole program, so the test that swaps them in has to put
 * the default back before it ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/StyleServices.h"

namespace {

TEST(StyleServicesTest, DefaultServicesReportThemesOffAndDrawNothing) {
  TCustomStyleServices* services = StyleServices();
  // Both accessors must return the same object, otherwise a replacement would reach only some of
  // the callers.
  ASSERT_EQ(ThemeServices(), services);
  EXPECT_FALSE(services->Enabled());
  EXPECT_FALSE(services->ThemesEnabled());
  EXPECT_TRUE(services->IsSystemStyle());
  TThemedElementDetails details = services->GetElementDetails(tbPushButtonNormal);
  EXPECT_FALSE(services->DrawElement(nullptr, details, TRect(0, 0, 10, 10)));
  TSize size{1, 1};
  EXPECT_FALSE(services->GetElementSize(nullptr, details, esActual, size));
  // Starts as red so that the check after the refused call can prove that the output was left
  // untouched.
  TColor color = clRed;
  EXPECT_FALSE(services->GetThemeColor(teEdit, 1, 1, TMT_BORDERCOLOR, color));
  EXPECT_EQ(color, clRed);
  // Without a style, a system colour comes back unchanged, whereas style colours come back as
  // clNone.
  EXPECT_EQ(services->GetSystemColor(clBtnFace), clBtnFace);
  EXPECT_EQ(services->GetStyleColor(scEdit), clNone);
  EXPECT_EQ(services->GetStyleFontColor(38), clNone);
}

// One expected mapping: the details that the services returned, and the element, part and state
// they should contain.
struct DetailsCase {
  TThemedElementDetails Got;
  TThemedElement Element;
  Integer Part;
  Integer State;
};

TEST(StyleServicesTest, ElementStatesMapToThemePartsAndStates) {
  TCustomStyleServices* s = StyleServices();
  // The root rows give part 0 and state 0. Check box states run in groups of four, normal, hot,
  // pressed and disabled: unchecked from 1, checked from 5 and mixed from 9. So checked hot is 6
  // and mixed disabled is 12.
  const DetailsCase cases[] = {
      {s->GetElementDetails(tbButtonRoot), teButton, 0, 0},
      {s->GetElementDetails(tbPushButtonNormal), teButton, 1, 1},
      {s->GetElementDetails(tbPushButtonDefaulted), teButton, 1, 5},
      {s->GetElementDetails(tbRadioButtonCheckedNormal), teButton, 2, 5},
      {s->GetElementDetails(tbCheckBoxUncheckedNormal), teButton, 3, 1},
      {s->GetElementDetails(tbCheckBoxCheckedHot), teButton, 3, 6},
      {s->GetElementDetails(tbCheckBoxMixedDisabled), teButton, 3, 12},
      {s->GetElementDetails(tbGroupBoxDisabled), teButton, 4, 2},
      {s->GetElementDetails(tcDropDownButtonNormal), teComboBox, 1, 1},
      {s->GetElementDetails(tcDropDownButtonDisabled), teComboBox, 1, 4},
      {s->GetElementDetails(teEditTextReadOnly), teEdit, 1, 6},
      {s->GetElementDetails(teEditBorderNoScrollNormal), teEdit, 6, 1},
      {s->GetElementDetails(teEditBorderNoScrollDisabled), teEdit, 6, 4},
      {s->GetElementDetails(ttbButtonCheckedHot), teToolBar, 1, 6},
      {s->GetElementDetails(ttbSplitButtonPressed), teToolBar, 3, 3},
      {s->GetElementDetails(ttbSplitButtonDropDownHot), teToolBar, 4, 2},
      {s->GetElementDetails(ttbSplitButtonDropDownDisabled), teToolBar, 4, 4},
      {s->GetElementDetails(thHeaderItemHot), teHeader, 1, 2},
      {s->GetElementDetails(thHeaderItemRightPressed), teHeader, 3, 3},
      {s->GetElementDetails(thHeaderSortArrowSortedDown), teHeader, 4, 2},
      {s->GetElementDetails(tebExplorerBarRoot), teExplorerBar, 0, 0},
      {s->GetElementDetails(tebHeaderPinSelectedPressed), teExplorerBar, 3, 6},
      {s->GetElementDetails(tebNormalGroupBackground), teExplorerBar, 5, 1},
      {s->GetElementDetails(tebNormalGroupHead), teExplorerBar, 8, 1},
      {s->GetElementDetails(tebSpecialGroupHead), teExplorerBar, 12, 1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The rows carry no names, so the index is what identifies a failing one.
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].Got, (TThemedElementDetails{cases[i].Element, cases[i].Part, cases[i].State}));
  }
}

TEST(StyleServicesTest, RecordingServicesReportThemesOnAndRecordRequests) {
  auto fake = std::make_unique<TRecordingStyleServices>();
  // Ownership moves into the services below, so this plain pointer is kept to set the answers and
  // read the records. It stays valid as long as the installed object does.
  TRecordingStyleServices* recorder = fake.get();
  recorder->ElementSize = TSize{17, 21};
  recorder->ElementColor = clNavy;
  // Installing a new object hands back ownership of whatever was installed before.
  std::unique_ptr<TCustomStyleServices> previous = SetStyleServices(std::move(fake));
  ASSERT_EQ(StyleServices(), recorder);
  EXPECT_TRUE(ThemeServices()->ThemesEnabled());

  TThemedElementDetails pressed = StyleServices()->GetElementDetails(tcDropDownButtonPressed);
  EXPECT_TRUE(StyleServices()->DrawElement(nullptr, pressed, TRect(1, 2, 18, 23)));
  // Left without a value here because the recorder has to fill it from ElementSize.
  TSize size;
  EXPECT_TRUE(StyleServices()->GetElementSize(nullptr, StyleServices()->GetElementDetails(tbCheckBoxCheckedNormal),
                                              esActual, size));
  EXPECT_EQ(size, (TSize{17, 21}));
  TColor color = clNone;
  EXPECT_TRUE(StyleServices()->GetThemeColor(teEdit, 1, 1, TMT_BORDERCOLOR, color));
  EXPECT_EQ(color, clNavy);

  // Only the drawing, size and colour requests are recorded, in call order. The GetElementDetails
  // calls in between leave no entry, hence three and not five.
  ASSERT_EQ(recorder->Records.size(), 3u);
  EXPECT_EQ(recorder->Records[0].Call, TRecordingStyleServices::rcDrawElement);
  EXPECT_EQ(recorder->Records[0].Details, pressed);
  EXPECT_EQ(recorder->Records[0].Rect, TRect(1, 2, 18, 23));
  EXPECT_EQ(recorder->Records[1].Call, TRecordingStyleServices::rcGetElementSize);
  // A checked, normal check box is part 3, state 5, the first state of the checked group.
  EXPECT_EQ(recorder->Records[1].Details, (TThemedElementDetails{teButton, 3, 5}));
  EXPECT_EQ(recorder->Records[2].Call, TRecordingStyleServices::rcGetThemeColor);
  EXPECT_EQ(recorder->Records[2].PropId, TMT_BORDERCOLOR);

  // Putting the default back hands the fake out again.
  std::unique_ptr<TCustomStyleServices> removed = SetStyleServices(nullptr);
  // The returned pointer now owns the recorder, which keeps it alive for this comparison and frees
  // it when the test ends.
  EXPECT_EQ(removed.get(), recorder);
  EXPECT_FALSE(StyleServices()->Enabled());
}

}  // namespace
