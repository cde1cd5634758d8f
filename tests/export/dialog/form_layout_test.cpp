// The export form's layout as a user sees it once the form has put its own texts in: on every
// general page no control covers a sibling or leaves its container, every caption (measured in
// the control's font through the platform's text measuring) fits its control, and the tabs of
// every type fit their row without scrolling.

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Grids.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/StdCtrlsText.h"
#include "platform/controls/TestDriver.h"
#include "tests/export/dialog/DialogFixture.h"

namespace QExport4Test {
namespace {

// Pages whose layout is another piece of work; they are left out of the checks here.
const std::set<String> kFormatPages = {u"tshRTF", u"tshHTML", u"tshXLS", u"tshPDF",
                                       u"tshODS", u"tshODT", u"tshXlsx", u"tshDocx"};

// A type that shows each general page (the Export Type, Fields, Formats, Header & Footer and
// Captions pages show for CSV).
const std::map<String, TAllowedExport> kShownFor = {
    {u"tshExportType", aeCSV}, {u"tshFields", aeCSV}, {u"tshFormats", aeCSV}, {u"tshHeaderFooter", aeCSV},
    {u"tshCaptions", aeCSV},   {u"tshASCII", aeCSV},  {u"tshXML", aeXML},     {u"tshSQL", aeSQL},
    {u"tshAccess", aeAccess}};

std::string NameOf(TControl* Control) {
  return UTF8Encode(Control->Name().empty() ? u"'" + Control->Caption() + u"'" : Control->Name());
}

Integer TextWidth(TControl* Control, const String& Text) {
  return MeasureText(Control->Font(), Text, TRect(0, 0, 0, 0), DT_SINGLELINE).Width();
}

// The width a control's caption needs beside the control's own parts (the glyph of a check box,
// a button's edges, the frame a group box's title sits in); 0 for controls whose text is content.
Integer NeededWidth(TControl* Control) {
  const String text = Control->Caption();
  if (text.empty()) return 0;
  if (dynamic_cast<TCustomCheckControl*>(Control)) return 13 + 4 + TextWidth(Control, text);
  if (dynamic_cast<TButton*>(Control)) return 4 + TextWidth(Control, text) + 4;
  if (dynamic_cast<TCustomGroupBox*>(Control)) return 8 + TextWidth(Control, text) + 8;
  if (auto* label = dynamic_cast<TLabel*>(Control)) return label->AutoSize() ? 0 : TextWidth(Control, text);
  return 0;
}

// A drop-down list shows its item beside its button: the longest item must fit.
Integer NeededComboWidth(TComboBox* Combo) {
  if (Combo->Style() != csDropDownList) return 0;
  Integer widest = 0;
  for (Integer i = 0; i < Combo->Items()->Count(); ++i)
    widest = std::max(widest, TextWidth(Combo, Combo->Items()->Strings(i)));
  // Its edges, the text's margins and the button.
  return widest == 0 ? 0 : 2 + 3 + widest + 3 + GetSystemMetrics(SM_CXVSCROLL) + 2;
}

// The room a control takes among its siblings: a label keeps a few pixels clear on its right, so
// its text never runs into the field beside it.
TRect Footprint(TControl* Control) {
  TRect r = Control->BoundsRect();
  if (dynamic_cast<TLabel*>(Control)) r.Right += 3;
  return r;
}

class FormLayoutTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    dialog->SetAllowedExports(AllExportTypes());
  }

  // Checks the controls shown inside Container (a sheet, a panel, a group) and, inside them, their
  // own children; an inner page control's sheets are checked one at a time as they are shown.
  void CheckChildren(TWinControl* Container) {
    std::vector<TControl*> shown;
    for (Integer i = 0; i < Container->ControlCount(); ++i)
      if (Container->Controls(i)->Visible()) shown.push_back(Container->Controls(i));
    const TRect client = Container->ClientRect();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      TControl* control = shown[i];
      const TRect a = control->BoundsRect();
      ++checked;
      EXPECT_TRUE(a.Left >= client.Left && a.Top >= client.Top && a.Right <= client.Right && a.Bottom <= client.Bottom)
          << NameOf(control) << " leaves " << NameOf(Container);
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const TRect mine = Footprint(control), theirs = Footprint(shown[j]);
        EXPECT_FALSE(mine.Left < theirs.Right && theirs.Left < mine.Right && mine.Top < theirs.Bottom &&
                     theirs.Top < mine.Bottom)
            << NameOf(control) << " and " << NameOf(shown[j]) << " overlap in " << NameOf(Container);
      }
      EXPECT_LE(NeededWidth(control), control->Width())
          << NameOf(control) << ": \"" << UTF8Encode(control->Caption()) << "\" does not fit";
      if (auto* combo = dynamic_cast<TComboBox*>(control)) {
        EXPECT_LE(NeededComboWidth(combo), combo->Width()) << NameOf(control) << ": an item does not fit";
      }
      if (control == outerPages) continue;  // its pages are checked one by one, each for its type
      if (auto* pages = dynamic_cast<TPageControl*>(control)) {
        for (Integer p = 0; p < pages->PageCount(); ++p) {
          pages->SetActivePage(pages->Pages(p));
          CheckChildren(pages->Pages(p));
        }
      } else if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        CheckChildren(windowed);
      }
    }
  }

  TPageControl* outerPages = nullptr;
  Integer checked = 0;
};

TEST_F(FormLayoutTest, OnTheGeneralPagesNoControlCoversAnotherOrLeavesItsContainerAndCaptionsFit) {
  WithForm([&](TQExport4DialogF* form) {
    auto* pages = TTestDriver::Find<TPageControl>(form, u"Pages");
    ASSERT_NE(pages, nullptr);
    outerPages = pages;
    // The top and bottom panels hold the file name and the buttons.
    CheckChildren(form);
    for (Integer p = 0; p < pages->PageCount(); ++p) {
      TTabSheet* sheet = pages->Pages(p);
      if (kFormatPages.count(sheet->Name())) continue;
      SCOPED_TRACE(UTF8Encode(sheet->Name()));
      ASSERT_TRUE(kShownFor.count(sheet->Name())) << "a page with no type to show it";
      form->SetExportType(kShownFor.at(sheet->Name()));
      ASSERT_TRUE(sheet->TabVisible());
      pages->SetActivePage(sheet);
      TTestDriver::ProcessMessages();
      CheckChildren(sheet);
    }
  });
  // Every page had controls to check: a lookup that found nothing would pass silently.
  EXPECT_GT(checked, 100);
}

// However many option pages a type brings, the tab row holds every visible tab without the
// scroll arrows that would hide some of them.
TEST_F(FormLayoutTest, EveryTypesTabsFitTheirRow) {
  WithForm([&](TQExport4DialogF* form) {
    auto* pages = TTestDriver::Find<TPageControl>(form, u"Pages");
    ASSERT_NE(pages, nullptr);
    for (Integer t = aeXLS; t <= aeAccess2007; ++t) {
      const auto type = static_cast<TAllowedExport>(t);
      form->SetExportType(type);
      TTestDriver::ProcessMessages();
      EXPECT_TRUE(IsRectEmpty(pages->ScrollArrowRect(true))) << "type " << type << ": the tabs scroll";
      for (Integer t = 0; t < pages->TabCount(); ++t)
        EXPECT_LE(pages->TabRect(t).Right, pages->ClientWidth()) << "type " << type << ", tab " << t;
    }
  });
}

}  // namespace
}  // namespace QExport4Test
