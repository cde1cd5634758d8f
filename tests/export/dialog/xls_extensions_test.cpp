// The Excel page's Extensions tab driven as a user would: the tree's names and deletions, numbers
// cut to the width of their field when an edit is left, the editors following the selection,
// and the item sections of the options file read back into a fresh form.

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "export/biff/XLSCells.h"
#include "export/biff/XLSCharts.h"
#include "export/biff/XLSHyperlinks.h"
#include "export/biff/XLSMergedCells.h"
#include "export/biff/XLSNotes.h"
#include "export/dialog/QExport4XLSExtensions.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Memo.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/ToolBar.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/TreeView.h"
#include "tests/export/core/ToolRun.h"
#include "tests/export/dialog/DialogFixture.h"

namespace QExport4Test {
namespace {

// The tab as its user meets it: select, add, delete, type into an edit and leave it.
struct TExtensionsTab {
  explicit TExtensionsTab(TQExport4DialogF* Form) : form(Form), page(TXLSExtensionsPage::Of(Form)) {}

  TTreeView* Tree() const { return page->Tree(); }
  // As a click on the node: the tree takes the focus.
  void Select(TTreeNode* Node) const {
    Show();
    Tree()->SetFocus();
    Tree()->SetSelected(Node);
  }
  TTreeNode* Selected() const { return Tree()->Selected(); }
  void Add() const { TTestDriver::Find<TToolButton>(form, u"tbtAddXLSExtension")->Click(); }
  void Delete() const { TTestDriver::Find<TToolButton>(form, u"tbtDelXLSExtension")->Click(); }
  TTreeNode* AddTo(TTreeNode* Node) const {
    Select(Node);
    Add();
    return Selected();
  }
  void Show() const {
    form->SetExportType(aeXLS);
    TTestDriver::Find<TPageControl>(form, u"Pages")->SetActivePage(TTestDriver::Find<TTabSheet>(form, u"tshXLS"));
    TTestDriver::Find<TPageControl>(form, u"pcXLS")
        ->SetActivePage(TTestDriver::Find<TTabSheet>(form, u"tshXLSExtensions"));
  }
  // Brings an inner tab of an editor page to the front, as a user clicks it.
  void ShowTab(const char16_t* SheetName) const {
    Show();
    auto* sheet = TTestDriver::Find<TTabSheet>(form, SheetName);
    sheet->PageControl()->SetActivePage(sheet);
  }
  // Types Text into the edit and leaves it for the tree.
  void Enter(const char16_t* EditName, const String& Text) const {
    Show();
    auto* edit = TTestDriver::Find<TWinControl>(form, EditName);
    edit->SetFocus();
    edit->SetText(Text);
    Tree()->SetFocus();
  }
  String TextOf(const char16_t* Name) const { return TTestDriver::Find<TControl>(form, Name)->Text(); }
  std::vector<String> Children(TTreeNode* Node) const {
    std::vector<String> texts;
    for (TTreeNode* child = Node->GetFirstChild(); child; child = child->GetNextSibling()) texts.push_back(child->Text());
    return texts;
  }

  TQExport4DialogF* form;
  TXLSExtensionsPage* page;
};

using Names = std::vector<String>;

class XLSExtensionsTest : public DialogTest {};

TEST_F(XLSExtensionsTest, TheTreeStartsWithItsFiveGroupsAndTheDialogsObjects) {
  dialog->XLSOptions()->Hyperlinks()->Add()->Title = u"Home";
  TxlsChart* chart = dialog->XLSOptions()->Charts()->Add();
  chart->Series()->Add()->Title = u"Amounts";
  chart->Series()->Add();
  WithForm([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    Names roots;
    for (TTreeNode* n = tab.Tree()->Items()->GetFirstNode(); n; n = n->GetNextSibling()) {
      roots.push_back(n->Text());
      if (n->Count() > 0) EXPECT_TRUE(n->Expanded()) << UTF8Encode(n->Text());
    }
    EXPECT_EQ(roots, (Names{u"Hyperlinks", u"Notes", u"Charts", u"Cells", u"Merged Cells"}));
    EXPECT_EQ(tab.Children(tab.page->HyperlinkNode()), Names{u"Home"});
    TTreeNode* chartNode = tab.page->ChartNode()->GetFirstChild();
    ASSERT_NE(chartNode, nullptr);
    EXPECT_EQ(tab.Children(chartNode), Names{u"Series"});
    EXPECT_EQ(tab.Children(chartNode->GetFirstChild()), (Names{u"Amounts", u"Series_2"}));
  });
}

TEST_F(XLSExtensionsTest, NewNamesTakeTheSmallestFreeNumberAmongTheNodeTexts) {
  WithForm([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    TTreeNode* links = tab.page->HyperlinkNode();
    tab.AddTo(links);
    TTreeNode* second = tab.AddTo(links);
    tab.AddTo(links);
    EXPECT_EQ(tab.Children(links), (Names{u"Hyperlink_1", u"Hyperlink_2", u"Hyperlink_3"}));
    tab.Select(second);
    tab.Delete();
    EXPECT_EQ(tab.Selected()->Text(), u"Hyperlink_3") << "the next child takes the deleted one's place";
    tab.AddTo(links);
    EXPECT_EQ(tab.Children(links), (Names{u"Hyperlink_1", u"Hyperlink_3", u"Hyperlink_2"}));

    // The node follows the title, so a renamed first hyperlink frees its name.
    tab.Select(links->GetFirstChild());
    tab.Show();
    TTestDriver::Find<TEdit>(form, u"edXLSHyperlinkTitle")->SetText(u"Home");
    EXPECT_EQ(links->GetFirstChild()->Text(), u"Home");
    EXPECT_EQ(static_cast<TxlsHyperlink*>(links->GetFirstChild()->Data())->Title, u"Home");
    EXPECT_EQ(tab.AddTo(links)->Text(), u"Hyperlink_1");

    EXPECT_EQ(tab.AddTo(tab.page->MergedCellNode())->Text(), u"Merged Cells 1");
    EXPECT_EQ(tab.AddTo(tab.page->CellNode())->Text(), u"Cell(Col: 0 Row: 0)");
    EXPECT_EQ(tab.AddTo(tab.page->NoteNode())->Text(), u"Note_1");
  });
}

TEST_F(XLSExtensionsTest, ChartsKeepTheirSeriesUnderAFolderThatDeletingEmptiesButKeeps) {
  WithForm([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    TTreeNode* chartNode = tab.AddTo(tab.page->ChartNode());
    EXPECT_EQ(chartNode->Text(), u"Chart_1");
    EXPECT_TRUE(chartNode->Expanded());
    TTreeNode* folder = chartNode->GetFirstChild();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->Text(), u"Series");
    tab.AddTo(folder);
    tab.AddTo(folder);
    EXPECT_EQ(tab.Children(folder), (Names{u"Series_1", u"Series_2"}));
    auto* chart = static_cast<TxlsChart*>(chartNode->Data());
    ASSERT_EQ(chart->Series()->Count(), 2);
    EXPECT_EQ(chart->Series()->Items(1)->Title, u"Series_2");
    // Adding with a series selected adds to the same folder.
    EXPECT_EQ(tab.AddTo(folder->GetFirstChild())->Text(), u"Series_3");

    tab.Select(folder);
    tab.Delete();
    EXPECT_EQ(chart->Series()->Count(), 0);
    EXPECT_EQ(folder->Count(), 0);
    EXPECT_EQ(chartNode->GetFirstChild(), folder);
    EXPECT_FALSE(TTestDriver::Find<TToolButton>(form, u"tbtDelXLSExtension")->Enabled())
        << "an empty folder has nothing to delete";

    tab.Select(chartNode);
    tab.Delete();
    EXPECT_EQ(tab.page->ChartNode()->Count(), 0);
    EXPECT_EQ(tab.Selected(), tab.page->ChartNode());
  });
}

TEST_F(XLSExtensionsTest, DeletingTheLastNoteSelectsItsGroupAndDisablesTheEditor) {
  WithForm([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    tab.AddTo(tab.page->NoteNode());
    EXPECT_TRUE(TTestDriver::Find<TEdit>(form, u"edXLSNoteCol")->Enabled());
    EXPECT_EQ(TTestDriver::Find<TPageControl>(form, u"pcXLSExtensions")->ActivePage()->Name(), u"tshXLSNotes");
    EXPECT_EQ(TTestDriver::Find<TToolButton>(form, u"tbtAddXLSExtension")->Hint(), u"Add note");
    tab.Delete();
    EXPECT_EQ(tab.Selected(), tab.page->NoteNode());
    EXPECT_FALSE(TTestDriver::Find<TEdit>(form, u"edXLSNoteCol")->Enabled());
    EXPECT_FALSE(TTestDriver::Find<TMemo>(form, u"mmXLSNoteLines")->Enabled());
  });
}

TEST_F(XLSExtensionsTest, NumbersAreAppliedOnLeavingAndKeepTheLowBitsOfTheirField) {
  WithForm([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    auto* chart = static_cast<TxlsChart*>(tab.AddTo(tab.page->ChartNode())->Data());
    struct Case {
      const char16_t* edit;
      String typed;
      Integer stored;
      String shown;
    };
    const Case cases[] = {
        {u"edXLSChartPositionX1", u"300", 44, u"44"},      // 8 bits
        {u"edXLSChartPositionX1", u"abc", 0, u"0"},        // no number
        {u"edXLSChartPositionY2", u"70000", 4464, u"4464"},  // 16 bits
        {u"edXLSChartWidth", u"70000", 70000, u"70000"},   // 32 bits
        {u"edXLSChartLeft", u"-3", -3, u"-3"},
    };
    for (const Case& c : cases) {
      tab.Enter(c.edit, c.typed);
      const TxlsChartPosition& p = chart->Position;
      const Integer stored = String(c.edit) == u"edXLSChartPositionX1"   ? p.CustomPosition.X1
                             : String(c.edit) == u"edXLSChartPositionY2" ? p.CustomPosition.Y2
                             : String(c.edit) == u"edXLSChartWidth"      ? p.AutoPosition.Width
                                                                         : p.AutoPosition.Left;
      EXPECT_EQ(stored, c.stored) << UTF8Encode(c.typed);
      EXPECT_EQ(tab.TextOf(c.edit), c.shown) << UTF8Encode(c.typed);
    }

    // A custom cell's node tells its place; a note's font size falls back to 8.
    TTreeNode* cellNode = tab.AddTo(tab.page->CellNode());
    tab.Enter(u"edXLSCellRow", u"5");
    EXPECT_EQ(cellNode->Text(), u"Cell(Col: 0 Row: 5)");
    auto* note = static_cast<TxlsNote*>(tab.AddTo(tab.page->NoteNode())->Data());
    tab.Enter(u"cbXLSNoteFontSize", u"big");
    EXPECT_EQ(note->Format().Font.Size, 8);
    EXPECT_EQ(tab.TextOf(u"cbXLSNoteFontSize"), u"8");
  });
}

TEST_F(XLSExtensionsTest, ChoicesEnableTheirControlsAndTheEditorShowsTheSelectedObject) {
  WithForm([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    tab.Show();
    TTreeNode* first = tab.AddTo(tab.page->ChartNode());
    tab.ShowTab(u"tshXLSChartPosition");
    auto* custom = TTestDriver::Find<TRadioButton>(form, u"rbXLSChartCustomPosition");
    auto* x1 = TTestDriver::Find<TEdit>(form, u"edXLSChartPositionX1");
    auto* left = TTestDriver::Find<TEdit>(form, u"edXLSChartLeft");
    EXPECT_FALSE(x1->Enabled());
    EXPECT_TRUE(left->Enabled());
    TTestDriver::Click(custom, 5, 5);
    EXPECT_EQ(static_cast<TxlsChart*>(first->Data())->Position.PositionType, cptCustom);
    EXPECT_TRUE(x1->Enabled());
    EXPECT_FALSE(left->Enabled());

    // A second chart shows its own values; going back shows the first one's again.
    tab.AddTo(tab.page->ChartNode());
    EXPECT_FALSE(custom->Checked());
    EXPECT_EQ(tab.TextOf(u"edXLSChartTitle"), u"Chart_2");
    tab.Select(first);
    EXPECT_TRUE(custom->Checked());
    EXPECT_EQ(tab.TextOf(u"edXLSChartTitle"), u"Chart_1");

    auto* note = static_cast<TxlsNote*>(tab.AddTo(tab.page->NoteNode())->Data());
    tab.ShowTab(u"tshXLSNoteFont");
    auto* bold = TTestDriver::Find<TSpeedButton>(form, u"btnXLSNoteFontBold");
    EXPECT_TRUE(bold->Down()) << "a new note's font is bold";
    TTestDriver::Click(bold, 5, 5);
    TTestDriver::Click(TTestDriver::Find<TSpeedButton>(form, u"btnXLSNoteFontItalic"), 5, 5);
    TTestDriver::Click(TTestDriver::Find<TSpeedButton>(form, u"btnXLSNoteUnderlineDouble"), 5, 5);
    EXPECT_EQ(note->Format().Font.Style, TxlsFontStyles{xfsItalic});
    EXPECT_EQ(note->Format().Font.Underline, fulDouble);
    TTestDriver::Click(TTestDriver::Find<TSpeedButton>(form, u"btnXLSNoteUnderlineDouble"), 5, 5);
    EXPECT_EQ(note->Format().Font.Underline, fulNone) << "no underline button down";
    tab.ShowTab(u"tshXLSNoteFill");
    auto* gradient = TTestDriver::Find<TRadioButton>(form, u"rbXLSNoteGradientVertical");
    EXPECT_FALSE(gradient->Enabled());
    TTestDriver::Click(TTestDriver::Find<TRadioButton>(form, u"rbXLSNoteFillGradient"), 5, 5);
    EXPECT_TRUE(gradient->Enabled());
    TTestDriver::Find<TTrackBar>(form, u"trXLSNoteTransparency")->SetPosition(40);
    EXPECT_EQ(note->Format().Transparency, 40);
    EXPECT_EQ(tab.TextOf(u"laXLSNoteTransparency"), u"Transparency - 40%");

    auto* cell = static_cast<TxlsCell*>(tab.AddTo(tab.page->CellNode())->Data());
    auto* numeric = TTestDriver::Find<TEdit>(form, u"edXLSCellNumericFormat");
    EXPECT_FALSE(numeric->Enabled());
    TTestDriver::SelectItem(TTestDriver::Find<TComboBox>(form, u"cbXLSCellType"), ctNumeric);
    EXPECT_TRUE(numeric->Enabled());
    TTestDriver::Find<TEdit>(form, u"edXLSCellValue")->SetText(u"2.5");
    EXPECT_EQ(cell->CellType, ctNumeric);
    EXPECT_DOUBLE_EQ(cell->NumericValue, 2.5);
  });
}

}  // namespace
}  // namespace QExport4Test
