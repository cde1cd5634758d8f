// The export form's layout as a user sees it once the form has put its own texts in: on every
// page, the general ones and each type's own, no control covers a sibling or leaves its container,
// every caption (measured in the control's font through the platform's text measuring) fits its
// control, and the tabs of every type fit their row without scrolling.

#include <algorithm>
#include <map>
#include <vector>

#include "export/dialog/QExport4XLSExtensions.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Grids.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/StdCtrlsText.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/ToolBar.h"
#include "platform/controls/TreeView.h"
#include "tests/export/dialog/DialogFixture.h"

namespace QExport4Test {
namespace {

// A type that shows each page (the Export Type, Fields, Formats, Header & Footer and Captions
// pages show for CSV).
const std::map<String, TAllowedExport> kShownFor = {
    {u"tshExportType", aeCSV}, {u"tshFields", aeCSV}, {u"tshFormats", aeCSV}, {u"tshHeaderFooter", aeCSV},
    {u"tshCaptions", aeCSV},   {u"tshASCII", aeCSV},  {u"tshXML", aeXML},     {u"tshSQL", aeSQL},
    {u"tshAccess", aeAccess}, {u"tshRTF", aeRTF},     {u"tshHTML", aeHTML},   {u"tshXLS", aeXLS},
    {u"tshPDF", aePDF},       {u"tshODS", aeODS},     {u"tshODT", aeODT},     {u"tshXlsx", aeXlsx},
    {u"tshDocx", aeDocx}};

std::string NameOf(TControl* Control) {
  return UTF8Encode(Control->Name().empty() ? u"'" + Control->Caption() + u"'" : Control->Name());
}

std::string Where(TControl* Control) {
  const TRect r = Control->BoundsRect();
  return NameOf(Control) + " (" + std::to_string(r.Left) + "," + std::to_string(r.Top) + " to " +
         std::to_string(r.Right) + "," + std::to_string(r.Bottom) + ")";
}

Integer TextWidth(TControl* Control, const String& Text) {
  return MeasureText(Control->Font(), Text, TRect(0, 0, 0, 0), DT_SINGLELINE).Width();
}

// The width a control's caption needs beside the control's own parts (the glyph of a check box,
// a button's edges, the frame a group box's title sits in); 0 for controls whose text is content.
// A button's caption is measured alone: none of these buttons has a glyph beside it.
Integer NeededWidth(TControl* Control) {
  const String text = Control->Caption();
  if (text.empty()) return 0;
  if (dynamic_cast<TCustomCheckControl*>(Control)) return 13 + 4 + TextWidth(Control, text);
  if (dynamic_cast<TButton*>(Control) || dynamic_cast<TSpeedButton*>(Control)) return 4 + TextWidth(Control, text) + 4;
  // A tool button shows its caption only when its bar shows captions.
  if (auto* tool = dynamic_cast<TToolButton*>(Control)) {
    auto* bar = dynamic_cast<TToolBar*>(tool->Parent());
    return bar && bar->ShowCaptions() ? 4 + TextWidth(Control, text) + 4 : 0;
  }
  if (dynamic_cast<TCustomGroupBox*>(Control)) return 8 + TextWidth(Control, text) + 8;
  if (auto* label = dynamic_cast<TLabel*>(Control)) return label->AutoSize() ? 0 : TextWidth(Control, text);
  return 0;
}

// A drop-down list shows its item beside its button: the longest item must fit. A list of the
// machine's font families is left out: what it holds differs from one machine to the next.
Integer NeededComboWidth(TComboBox* Combo) {
  if (Combo->Style() != csDropDownList || Combo->Items()->Text() == Screen->Fonts()->Text()) return 0;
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

bool Inside(const TRect& Inner, const TRect& Outer) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

// A colour button shows its colour in a swatch laid over its face.
bool IsSwatchOf(TControl* Swatch, TControl* Button) {
  return dynamic_cast<TPaintBox*>(Swatch) && (dynamic_cast<TSpeedButton*>(Button) || dynamic_cast<TButton*>(Button)) &&
         Inside(Swatch->BoundsRect(), Button->BoundsRect());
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
      EXPECT_TRUE(Inside(a, client)) << Where(control) << " leaves " << NameOf(Container);
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        if (IsSwatchOf(control, shown[j]) || IsSwatchOf(shown[j], control)) continue;
        const TRect mine = Footprint(control), theirs = Footprint(shown[j]);
        EXPECT_FALSE(mine.Left < theirs.Right && theirs.Left < mine.Right && mine.Top < theirs.Bottom &&
                     theirs.Top < mine.Bottom)
            << Where(control) << " and " << Where(shown[j]) << " overlap in " << NameOf(Container);
      }
      EXPECT_LE(NeededWidth(control), control->Width())
          << NameOf(control) << ": \"" << UTF8Encode(control->Caption()) << "\" does not fit";
      if (auto* combo = dynamic_cast<TComboBox*>(control)) {
        EXPECT_LE(NeededComboWidth(combo), combo->Width()) << NameOf(control) << ": an item does not fit";
      }
      if (control == outerPages) continue;  // its pages are checked one by one, each for its type
      if (auto* pages = dynamic_cast<TPageControl*>(control)) {
        // Each sheet as a click on its tab shows it: the page control hears of the change, as the
        // Excel page's tabs must to lend their format sheets and sample to the cell editor.
        for (Integer p = 0; p < pages->PageCount(); ++p) {
          TTabSheet* sheet = pages->Pages(p);
          pages->SetActivePage(sheet);
          if (pages->OnChange) pages->OnChange(pages);
          CheckChildren(sheet);
        }
      } else if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        CheckChildren(windowed);
      }
    }
  }

  // The Excel page's cell editor shows only for a custom cell: one is added and selected, so its
  // own tab and the format sheets it borrows are checked too.
  static void SelectNewCustomCell(TQExport4DialogF* Form) {
    auto* tree = TTestDriver::Find<TTreeView>(Form, u"tvXLSExtensions");
    ASSERT_NE(tree, nullptr);
    TTreeNode* cells = nullptr;
    for (TTreeNode* root = tree->Items()->GetFirstNode(); root; root = root->GetNextSibling())
      if (root->ImageIndex() == xeiCell) cells = root;
    ASSERT_NE(cells, nullptr);
    tree->SetSelected(cells);
    TTestDriver::Find<TToolButton>(Form, u"tbtAddXLSExtension")->Click();
    ASSERT_EQ(tree->Selected()->Parent(), cells);
  }

  TPageControl* outerPages = nullptr;
  Integer checked = 0;
};

TEST_F(FormLayoutTest, OnEveryPageNoControlCoversAnotherOrLeavesItsContainerAndCaptionsFit) {
  WithForm([&](TQExport4DialogF* form) {
    auto* pages = TTestDriver::Find<TPageControl>(form, u"Pages");
    ASSERT_NE(pages, nullptr);
    outerPages = pages;
    // The top and bottom panels hold the file name and the buttons.
    CheckChildren(form);
    for (Integer p = 0; p < pages->PageCount(); ++p) {
      TTabSheet* sheet = pages->Pages(p);
      SCOPED_TRACE(UTF8Encode(sheet->Name()));
      ASSERT_TRUE(kShownFor.count(sheet->Name())) << "a page with no type to show it";
      form->SetExportType(kShownFor.at(sheet->Name()));
      ASSERT_TRUE(sheet->TabVisible());
      pages->SetActivePage(sheet);
      TTestDriver::ProcessMessages();
      if (sheet->Name() == u"tshXLS") SelectNewCustomCell(form);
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
