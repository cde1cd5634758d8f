// The Excel page's Extensions tab driven as a user would: the tree's names and deletions, numbers
// cut to the width of their field when an edit is left, the editors following the selection,
// and the item sections of the options file read back into a fresh form.

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

#include "export/biff/XLSCells.h"
#include "export/biff/XLSCharts.h"
#include "export/biff/XLSHyperlinks.h"
#include "export/biff/XLSMergedCells.h"
#include "export/biff/XLSNotes.h"
#include "export/dialog/QExport4XLSColorEditor.h"
#include "export/dialog/QExport4XLSExtensions.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ColorDialog.h"
#include "platform/controls/ColorDialogControls.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/DialogScript.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListView.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Memo.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/ToolBar.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/TreeView.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "tests/export/core/ToolRun.h"
#include "tests/export/dialog/DialogFixture.h"
#include "tests/export/dialog/XLSExtensionsTab.h"

namespace QExport4Test {
namespace {

using Names = std::vector<String>;

class XLSExtensionsTest : public DialogTest {};

TEST_F(XLSExtensionsTest, TheTreeStartsWithItsFiveGroupsAndTheDialogsObjects) {
  dialog->XLSOptions()->Hyperlinks()->Add()->Title = u"Home";
  TxlsChart* chart = dialog->XLSOptions()->Charts()->Add();
  chart->Series()->Add()->Title = u"Amounts";
  chart->Series()->Add();
  WithForm(Checked([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    Names roots;
    for (TTreeNode* n = tab.Tree()->Items()->GetFirstNode(); n; n = n->GetNextSibling()) {
      roots.push_back(n->Text());
      if (n->Count() > 0) {
        EXPECT_TRUE(n->Expanded()) << UTF8Encode(n->Text());
      }
    }
    EXPECT_EQ(roots, (Names{u"Hyperlinks", u"Notes", u"Charts", u"Cells", u"Merged Cells"}));
    EXPECT_EQ(tab.Children(tab.page->HyperlinkNode()), Names{u"Home"});
    TTreeNode* chartNode = tab.page->ChartNode()->GetFirstChild();
    ASSERT_NE(chartNode, nullptr);
    EXPECT_EQ(tab.Children(chartNode), Names{u"Series"});
    EXPECT_EQ(tab.Children(chartNode->GetFirstChild()), (Names{u"Amounts", u"Series_2"}));
  }));
}

TEST_F(XLSExtensionsTest, NewNamesTakeTheSmallestFreeNumberAmongTheNodeTexts) {
  WithForm(Checked([&](TQExport4DialogF* form) {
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

    // Names compare with their case: a title in capitals leaves its number free.
    tab.Select(links->GetFirstChild());
    tab.Show();
    TTestDriver::Find<TEdit>(form, u"edXLSHyperlinkTitle")->SetText(u"HYPERLINK_4");
    EXPECT_EQ(tab.AddTo(links)->Text(), u"Hyperlink_4");
  }));
}

// Before a node is picked the editor shown edits nothing: its controls, Add and Delete are off.
TEST_F(XLSExtensionsTest, WithNoNodeSelectedTheEditorAndTheButtonsAreOff) {
  dialog->XLSOptions()->Hyperlinks()->Add()->Title = u"Home";
  WithForm(Checked([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    tab.Show();
    ASSERT_EQ(tab.Selected(), nullptr);
    EXPECT_FALSE(TTestDriver::Find<TEdit>(form, u"edXLSHyperlinkTitle")->Enabled());
    EXPECT_FALSE(TTestDriver::Find<TToolButton>(form, u"tbtDelXLSExtension")->Enabled());
    EXPECT_FALSE(TTestDriver::Find<TToolButton>(form, u"tbtAddXLSExtension")->Enabled());
    tab.Select(tab.page->HyperlinkNode()->GetFirstChild());
    EXPECT_TRUE(TTestDriver::Find<TEdit>(form, u"edXLSHyperlinkTitle")->Enabled());
    EXPECT_TRUE(TTestDriver::Find<TToolButton>(form, u"tbtDelXLSExtension")->Enabled());
  }));
}

TEST_F(XLSExtensionsTest, ChartsKeepTheirSeriesUnderAFolderThatDeletingEmptiesButKeeps) {
  WithForm(Checked([&](TQExport4DialogF* form) {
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
    // The series' column list offers the dialog's columns.
    auto* columns = TTestDriver::Find<TComboBox>(form, u"cbXLSSeriesColumn");
    ASSERT_EQ(columns->Items()->IndexOf(u"Amount"), 2);
    ChooseInCombo(columns, 2);
    EXPECT_EQ(chart->Series()->Items(2)->DataColumn, u"Amount");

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
  }));
}

TEST_F(XLSExtensionsTest, DeletingTheLastNoteSelectsItsGroupAndDisablesTheEditor) {
  WithForm(Checked([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    tab.AddTo(tab.page->NoteNode());
    EXPECT_TRUE(TTestDriver::Find<TEdit>(form, u"edXLSNoteCol")->Enabled());
    EXPECT_EQ(TTestDriver::Find<TPageControl>(form, u"pcXLSExtensions")->ActivePage()->Name(), u"tshXLSNotes");
    EXPECT_EQ(TTestDriver::Find<TToolButton>(form, u"tbtAddXLSExtension")->Hint(), u"Add note");
    tab.Delete();
    EXPECT_EQ(tab.Selected(), tab.page->NoteNode());
    EXPECT_FALSE(TTestDriver::Find<TEdit>(form, u"edXLSNoteCol")->Enabled());
    EXPECT_FALSE(TTestDriver::Find<TMemo>(form, u"mmXLSNoteLines")->Enabled());
  }));
}

TEST_F(XLSExtensionsTest, NumbersAreAppliedOnLeavingAndKeepTheLowBitsOfTheirField) {
  WithForm(Checked([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    auto* chart = static_cast<TxlsChart*>(tab.AddTo(tab.page->ChartNode())->Data());
    tab.ShowTab(u"tshXLSChartPosition");
    TTestDriver::Click(TTestDriver::Find<TRadioButton>(form, u"rbXLSChartCustomPosition"), 5, 5);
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
        {u"edXLSChartPositionX2", u"-1", 255, u"255"},
    };
    for (const Case& c : cases) {
      tab.Enter(c.edit, c.typed);
      const TxlsChartPosition& p = chart->Position;
      const Integer stored = String(c.edit) == u"edXLSChartPositionX1"   ? p.CustomPosition.X1
                             : String(c.edit) == u"edXLSChartPositionY2" ? p.CustomPosition.Y2
                                                                         : p.CustomPosition.X2;
      EXPECT_EQ(stored, c.stored) << UTF8Encode(c.typed);
      EXPECT_EQ(tab.TextOf(c.edit), c.shown) << UTF8Encode(c.typed);
    }

    // A custom cell's node tells its place; a note's font size falls back to 8.
    TTreeNode* cellNode = tab.AddTo(tab.page->CellNode());
    tab.Enter(u"edXLSCellRow", u"5");
    EXPECT_EQ(cellNode->Text(), u"Cell(Col: 0 Row: 5)");
    // The Enter key applies a cell's place without leaving the edit.
    auto* col = TTestDriver::Find<TEdit>(form, u"edXLSCellCol");
    col->SetFocus();
    col->SetText(u"4");
    TTestDriver::Key(VK_RETURN);
    EXPECT_TRUE(col->Focused());
    EXPECT_EQ(cellNode->Text(), u"Cell(Col: 4 Row: 5)");
    auto* note = static_cast<TxlsNote*>(tab.AddTo(tab.page->NoteNode())->Data());
    tab.Enter(u"cbXLSNoteFontSize", u"big");
    EXPECT_EQ(note->Format().Font.Size, 8);
    EXPECT_EQ(tab.TextOf(u"cbXLSNoteFontSize"), u"8");
  }));
}

// The Add button takes no focus: the number still being typed belongs to the item it was typed
// for, not to the one Add makes.
TEST_F(XLSExtensionsTest, ANumberTypedBeforeAddIsKeptByItsItem) {
  WithForm(Checked([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    TTreeNode* first = tab.AddTo(tab.page->CellNode());
    auto* row = TTestDriver::Find<TEdit>(form, u"edXLSCellRow");
    TTestDriver::Click(row, row->Width() / 2, row->Height() / 2);
    TTestDriver::Key(VK_END);
    TTestDriver::Key(VK_BACK);
    TTestDriver::TypeText(u"7");
    auto* add = TTestDriver::Find<TToolButton>(form, u"tbtAddXLSExtension");
    TTestDriver::Click(add, add->Width() / 2, add->Height() / 2);
    EXPECT_EQ(tab.Children(tab.page->CellNode()), (Names{u"Cell(Col: 0 Row: 7)", u"Cell(Col: 0 Row: 0)"}));
    EXPECT_EQ(static_cast<TxlsCell*>(first->Data())->Row, 7);
    EXPECT_EQ(tab.TextOf(u"edXLSCellRow"), u"0") << "the new item's row";
  }));
}

TEST_F(XLSExtensionsTest, ChoicesEnableTheirControlsAndTheEditorShowsTheSelectedObject) {
  WithForm(Checked([&](TQExport4DialogF* form) {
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
  }));
}

// Palette colours come from the colour editor, screen colours from the colour dialog; each opens
// on the object's colour, and the swatch over the button paints what was picked.
TEST_F(XLSExtensionsTest, ColourButtonsPickIntoTheSelectedObject) {
  WithForm(Checked([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    TTreeNode* chart = tab.AddTo(tab.page->ChartNode());
    auto* series = static_cast<TxlsChartSeries*>(tab.AddTo(chart->GetFirstChild())->Data());
    TxlsColor opened = clrBlack;
    TTestDriver::Schedule([&] {
      auto* editor = dynamic_cast<TfmQExport4XLSColorEditor*>(Screen->ActiveForm());
      ASSERT_NE(editor, nullptr) << "the colour editor is not showing";
      opened = editor->ColorIndex();
      TTestDriver::DoubleClick(TTestDriver::Find<TPaintBox>(editor, u"pbColors"), 5, 49);  // red
    });
    TTestDriver::Find<TSpeedButton>(form, u"btnXLSSeriesColor")->Click();
    EXPECT_EQ(opened, clrAqua);
    EXPECT_EQ(series->Color, clrRed);
    auto* swatch = TTestDriver::Find<TPaintBox>(form, u"pbXLSSeriesColor");
    swatch->Repaint();
    EXPECT_EQ(swatch->Canvas()->Pixels(8, 8), clRed);

    auto* note = static_cast<TxlsNote*>(tab.AddTo(tab.page->NoteNode())->Data());
    tab.ShowTab(u"tshXLSNoteFill");
    TColor shown = clNone;
    QueueDialogStep([&](TForm* dialog) {
      shown = TTestDriver::Find<TColorDialog>(form, u"ColorDialog")->Color();
      TColorBoxes* boxes = TTestDriver::Find<TColorBoxes>(dialog, u"BasicColors");
      const TRect cell = boxes->CellRect(8);  // red
      TTestDriver::Click(boxes, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
      TTestDriver::Find<TButton>(dialog, u"OKButton")->Click();
    });
    TTestDriver::Click(TTestDriver::Find<TSpeedButton>(form, u"btnXLSNoteBackgroundColor"), 5, 5);
    EXPECT_EQ(shown, TColor(14811135));
    EXPECT_EQ(note->Format().BackgroundColor, clRed);
    EXPECT_EQ(note->Format().ForegroundColor, TColor(14811135));

    // Held down, a colour button takes its swatch one pixel right and down with it.
    for (const char16_t* name : {u"btnXLSNoteBackgroundColor", u"btnXLSNoteForegroundColor"}) {
      auto* button = TTestDriver::Find<TSpeedButton>(form, name);
      auto* box = TTestDriver::Find<TPaintBox>(form, (u"pb" + String(name).substr(3)).c_str());
      const TPoint before(box->Left(), box->Top());
      TTestDriver::MouseDown(button, 5, 5);
      EXPECT_EQ(TPoint(box->Left(), box->Top()), TPoint(before.X + 1, before.Y + 1)) << UTF8Encode(name);
      TTestDriver::MouseUp(button, 40, 40);  // released away from it: no pick
      EXPECT_EQ(TPoint(box->Left(), box->Top()), before) << UTF8Encode(name);
    }
  }));
}

// The Data format tab lends its Font, Borders and Fill tabs to the custom cells: there they edit
// the selected cell. Back on the Data format tab, an edit of the HYPERLINK option reaches every
// hyperlink of the tree, the dialog's own as well.
TEST_F(XLSExtensionsTest, CustomCellsAndHyperlinksTakeTheirFormatsFromTheDataFormatTab) {
  dialog->XLSOptions()->Hyperlinks()->Add()->Title = u"From the dialog";
  WithForm(Checked([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    auto* cell = static_cast<TxlsCell*>(tab.AddTo(tab.page->CellNode())->Data());
    auto* bold = FindOn<TSpeedButton>(form, u"btnFontBold");
    BringIntoView(bold);
    EXPECT_EQ(bold->Parent()->Parent(), FindOn<TPageControl>(form, u"pcXLSCells"));
    bold->Click();
    EXPECT_TRUE(cell->Format()->Font().Style.Contains(xfsBold));

    tab.AddTo(tab.page->HyperlinkNode());
    auto* options = FindOn<TListView>(form, u"lstXLSOptions");
    SelectItems(options, {4});
    ASSERT_EQ(options->Items()->Item(4)->Caption(), u"HYPERLINK");
    auto* italic = FindOn<TSpeedButton>(form, u"btnFontItalic");
    BringIntoView(italic);
    italic->Click();
    EXPECT_TRUE(FormatOf(options, 4)->Font().Style.Contains(xfsItalic));
    for (TTreeNode* node = tab.page->HyperlinkNode()->GetFirstChild(); node; node = node->GetNextSibling())
      EXPECT_TRUE(static_cast<TxlsHyperlink*>(node->Data())->Format()->Font().Style.Contains(xfsItalic))
          << UTF8Encode(node->Text());
    EXPECT_FALSE(cell->Format()->Font().Style.Contains(xfsItalic));
  }));
}

// The sample cell goes with the format tab shown, on the Data format tab and in the custom cell's
// editor alike, and shows the format that tab edits: the red fill given to the cell there (with
// the solid pattern a background brings, though no format list is active there), the selected
// field's plain cell here.
TEST_F(XLSExtensionsTest, TheSampleCellFollowsTheTabShownAndShowsItsFormat) {
  WithForm(Checked([&](TQExport4DialogF* form) {
    auto* sample = FindOn<TPanel>(form, u"paXLSSampleCell");
    auto* box = FindOn<TPaintBox>(form, u"pbXLSCell");
    auto* cells = FindOn<TPageControl>(form, u"pcXLSCells");
    // The colour the sample shows away from its text.
    const auto shown = [&] {
      TTestDriver::ProcessMessages();
      TBitmap shot;
      shot.SetSize(sample->Width(), sample->Height());
      sample->PaintTo(shot.Canvas(), 0, 0);
      return shot.Canvas()->Pixels(box->Left() + box->Width() - 8, box->Top() + 4);
    };
    TExtensionsTab tab(form);
    SelectItems(form->XLSFieldsList(), {0});
    BringIntoView(FindOn<TComboBox>(form, u"cmbBorderTop"));

    auto* cell = static_cast<TxlsCell*>(tab.AddTo(tab.page->CellNode())->Data());
    PickColorWith(FindOn<TSpeedButton>(form, u"btnFillBackground"), clrRed);
    EXPECT_EQ(cell->Format()->Fill().Background, clrRed);
    // A background needs a pattern: the cell gets a solid one, and its combo shows it.
    EXPECT_EQ(cell->Format()->Fill().Pattern, ptSolid);
    EXPECT_EQ(FindOn<TComboBox>(form, u"cmbPattern")->ItemIndex(), ptSolid);
    EXPECT_EQ(sample->Parent(), FindOn<TTabSheet>(form, u"tshXLSFill"));
    EXPECT_EQ(FindOn<TTabSheet>(form, u"tshXLSFill")->PageControl(), cells);
    EXPECT_EQ(sample->BoundsRect(), TRect(4, 125, 4 + 251, 125 + 90));
    EXPECT_EQ(shown(), clRed);

    BringIntoView(FindOn<TSpeedButton>(form, u"btnFontBold"));
    EXPECT_EQ(sample->Parent(), FindOn<TTabSheet>(form, u"tshXLSFont"));
    EXPECT_EQ(shown(), clRed);

    // Back on the Data format tab, on the tab it showed last, with the field's plain cell.
    BringIntoView(form->XLSFieldsList());
    EXPECT_EQ(FindOn<TPageControl>(form, u"pcXLSDataFormat")->ActivePage(), FindOn<TTabSheet>(form, u"tshXLSBorders"));
    EXPECT_EQ(sample->Parent(), FindOn<TTabSheet>(form, u"tshXLSDataFormat"));
    EXPECT_EQ(sample->BoundsRect(), TRect(185, 145, 185 + 268, 145 + 72));
    EXPECT_EQ(shown(), clWhite);

    // And the cell's editor again, on its Font tab.
    tab.Show();
    EXPECT_EQ(cells->ActivePage(), FindOn<TTabSheet>(form, u"tshXLSFont"));
    EXPECT_EQ(sample->Parent(), FindOn<TTabSheet>(form, u"tshXLSFont"));
    EXPECT_EQ(shown(), clRed);
  }));
}

// The tree's groups, the format lists' items and the tool buttons above the tree and the style
// lists (the Word / RTF page's strip styles share them) show pictures of the page's image list:
// every index they use holds a picture with something drawn, and no two of them look alike.
TEST_F(XLSExtensionsTest, TheTreeTheListsAndTheToolButtonsShowPicturesOfTheirOwn) {
  WithForm(Checked([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    TCustomImageList* images = tab.Tree()->Images();
    ASSERT_NE(images, nullptr);
    std::set<Integer> used;
    for (TTreeNode* root = tab.Tree()->Items()->GetFirstNode(); root; root = root->GetNextSibling())
      used.insert(root->ImageIndex());
    for (TListView* list : {form->XLSFieldsList(), form->XLSOptionsList(), form->XLSStylesList()}) {
      EXPECT_EQ(list->SmallImages(), images) << UTF8Encode(list->Name());
      for (Integer i = 0; i < list->Items()->Count(); ++i) used.insert(list->Items()->Item(i)->ImageIndex());
    }
    for (const char16_t* name : {u"tbtAddXLSExtension", u"tbtDelXLSExtension", u"tbtAddXLSStyle", u"tbtDelXLSStyle",
                                 u"tbtUpXLSStyle", u"tbtDownXLSStyle", u"tbtLoadXLSStyle", u"tbtSaveXLSStyle",
                                 u"tbtAddRTFStyle", u"tbtDelRTFStyle", u"tbtMoveRTFStyleUp", u"tbtMoveRTFStyleDown",
                                 u"tbtLoadRTFStyle", u"tbtSaveRTFStyle"}) {
      auto* button = FindOn<TToolButton>(form, name);
      EXPECT_EQ(static_cast<TToolBar*>(button->Parent())->Images(), images) << UTF8Encode(name);
      used.insert(button->ImageIndex());
    }
    std::set<std::vector<std::uint32_t>> pictures;
    for (Integer index : used) {
      ASSERT_TRUE(index >= 0 && index < images->Count()) << "no picture " << index;
      const TPixelBuffer picture = images->Pixels(index);
      const auto drawn = std::count_if(picture.Pixels.begin(), picture.Pixels.end(),
                                       [](std::uint32_t pixel) { return pixel >> 24 != 0; });
      EXPECT_GT(drawn, 20) << "picture " << index << " is (almost) empty";
      pictures.insert(picture.Pixels);
    }
    EXPECT_EQ(pictures.size(), used.size()) << "two kinds share a picture";
    // Fields and options, styles, the five groups, the add, delete, up, down, load and save buttons.
    EXPECT_GE(used.size(), 14u);
  }));
}

class XLSExtensionsFileTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    char pattern[] = "/tmp/export_extensions_XXXXXX";
    folder = mkdtemp(pattern);
    file = folder + "/options.cfg";
  }
  void TearDown() override { RunTool("rm -rf '" + folder + "'"); }
  String File() const { return UTF8ToString(file); }

  std::string folder, file;
};

// Every kind of object is saved in its own numbered section and comes back into a fresh form,
// which empties its groups first: what the dialog's options hold does not stay beside it.
TEST_F(XLSExtensionsFileTest, TheItemSectionsComeBackIntoAFreshForm) {
  WithForm(Checked([&](TQExport4DialogF* form) {
    form->SetExportType(aeXLS);
    TExtensionsTab tab(form);
    tab.AddTo(tab.page->HyperlinkNode());
    TTestDriver::Find<TEdit>(form, u"edXLSHyperlinkTarget")->SetText(u"http://example.com/");
    tab.AddTo(tab.page->HyperlinkNode());
    TTestDriver::Find<TEdit>(form, u"edXLSHyperlinkTitle")->SetText(u"Home");
    tab.AddTo(tab.page->NoteNode());
    TTestDriver::Find<TMemo>(form, u"mmXLSNoteLines")->SetText(u"first\nsecond");
    TTreeNode* chart = tab.AddTo(tab.page->ChartNode());
    tab.AddTo(chart->GetFirstChild());
    TTestDriver::Find<TEdit>(form, u"edXLSSeriesTitle")->SetText(u"");
    tab.AddTo(chart->GetFirstChild());
    tab.Select(chart);
    tab.ShowTab(u"tshXLSChartPosition");
    TTestDriver::Click(TTestDriver::Find<TRadioButton>(form, u"rbXLSChartCustomPosition"), 5, 5);
    tab.Enter(u"edXLSChartPositionX1", u"300");
    tab.AddTo(tab.page->CellNode());
    tab.Enter(u"edXLSCellCol", u"3");
    tab.Enter(u"edXLSCellRow", u"7");
    tab.AddTo(tab.page->MergedCellNode());
    tab.AddTo(tab.page->MergedCellNode());
    form->SaveOptions(File());
  }));
  TToolResult sections = RunTool(
      "/usr/bin/python3 -c 'import configparser,sys; c=configparser.RawConfigParser(); c.optionxform=str; "
      "c.read(sys.argv[1]); xs=[s for s in c.sections() if s.startswith(\"XLS_\")]; "
      "items=[s for s in xs if not s.startswith((\"XLS_FIELD_\", \"XLS_OPTION_\", \"XLS_STYLE_\"))]; "
      "print(\" \".join(items), xs[-len(items):] == items)' " + file);
  // The item sections follow the format sections.
  EXPECT_EQ(sections.Output,
            "XLS_HYPERLINK_0 XLS_HYPERLINK_1 XLS_NOTE_0 XLS_NOTE_0_LINES XLS_CHART_0 XLS_CHART_0_SERIES_0 "
            "XLS_CHART_0_SERIES_1 XLS_CELL_0 XLS_MERGED_CELL_0 XLS_MERGED_CELL_1 True\n");

  dialog->XLSOptions()->Hyperlinks()->Add()->Title = u"From the dialog";
  WithForm(Checked([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    form->LoadOptions(File());
    EXPECT_EQ(tab.Children(tab.page->HyperlinkNode()), (Names{u"Hyperlink_1", u"Home"}));
    EXPECT_EQ(static_cast<TxlsHyperlink*>(tab.page->HyperlinkNode()->GetFirstChild()->Data())->Target,
              u"http://example.com/");
    EXPECT_EQ(tab.Children(tab.page->NoteNode()), Names{u"Note_1"});
    EXPECT_EQ(static_cast<TxlsNote*>(tab.page->NoteNode()->GetFirstChild()->Data())->Text(), u"first\nsecond");
    ASSERT_EQ(tab.page->ChartNode()->Count(), 1);
    TTreeNode* chart = tab.page->ChartNode()->GetFirstChild();
    EXPECT_EQ(chart->Text(), u"Chart_1");
    EXPECT_EQ(static_cast<TxlsChart*>(chart->Data())->Position.CustomPosition.X1, 44);
    EXPECT_EQ(tab.Children(chart->GetFirstChild()), (Names{u"Series_1", u"Series_2"}))
        << "an untitled series is named by its place";
    EXPECT_EQ(tab.Children(tab.page->CellNode()), Names{u"Cell(Col: 3 Row: 7)"});
    EXPECT_EQ(tab.Children(tab.page->MergedCellNode()), (Names{u"Merged Cells 0", u"Merged Cells 1"}));

    // Loading again replaces rather than appends.
    form->LoadOptions(File());
    EXPECT_EQ(tab.page->HyperlinkNode()->Count(), 2);
    EXPECT_EQ(tab.page->ChartNode()->GetFirstChild()->GetFirstChild()->Count(), 2);
  }));
}

// A hand-edited file: sections in any order and letter case; the lines of a note and the series
// of a chart are not taken for notes or charts of their own, and a section without its
// identifying key is passed over.
TEST_F(XLSExtensionsFileTest, AHandWrittenFileTakesOnlyWholeItemSections) {
  std::ofstream(file) << "[GENERAL]\nExportType=0\n"
                         "[xls_merged_cell_7]\nFirstCol=1\nFirstRow=1\nLastCol=2\nLastRow=2\n"
                         "[XLS_NOTE_0_LINES]\nline0=orphan\n"
                         "[XLS_CHART_3]\nStyle=7\nTitle=Pie\n"
                         "[XLS_CHART_3_SERIES_0]\nTitle=Slices\n"
                         "[XLS_CELL_0]\nValue=no place\n"
                         "[XLS_NOTE_5]\nCol=2\nRow=3\n"
                         "[XLS_NOTE_5_LINES]\nline0=kept\n";
  WithForm(Checked([&](TQExport4DialogF* form) {
    TExtensionsTab tab(form);
    form->LoadOptions(File());
    EXPECT_EQ(tab.Children(tab.page->MergedCellNode()), Names{u"Merged Cells 0"});
    EXPECT_EQ(tab.Children(tab.page->NoteNode()), Names{u"Note_1"});
    EXPECT_EQ(static_cast<TxlsNote*>(tab.page->NoteNode()->GetFirstChild()->Data())->Text(), u"kept");
    ASSERT_EQ(tab.Children(tab.page->ChartNode()), Names{u"Pie"});
    EXPECT_EQ(static_cast<TxlsChart*>(tab.page->ChartNode()->GetFirstChild()->Data())->Style, xcsPie);
    EXPECT_EQ(tab.Children(tab.page->ChartNode()->GetFirstChild()->GetFirstChild()), Names{u"Slices"});
    EXPECT_EQ(tab.page->CellNode()->Count(), 0);
  }));
}

}  // namespace
}  // namespace QExport4Test
