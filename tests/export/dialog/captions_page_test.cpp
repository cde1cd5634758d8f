// The Captions page as the keyboard and mouse work it: captions typed into their column, the
// columns resized, and Enter and Escape kept by an open cell editor instead of starting the export
// or closing the dialog.

#include <unistd.h>

#include "export/dialog/QExport4Progress.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Grids.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/UpDown.h"
#include "platform/system/NumberText.h"
#include "tests/export/core/ToolRun.h"
#include "tests/export/dialog/DialogFixture.h"
#include "tests/export/dialog/PageFixture.h"

namespace QExport4Test {
namespace {

class CaptionsPageTest : public DialogTest {
protected:
  // Shows the page for Type, with the export going to a file that Start would make.
  TStringGrid* ShowPage(TQExport4DialogF* form, TAllowedExport Type) {
    form->SetExportType(Type);
    form->SetFileName(UTF8ToString(target));
    auto* pages = TTestDriver::Find<TPageControl>(form, u"Pages");
    pages->SetActivePage(TTestDriver::Find<TTabSheet>(form, u"tshCaptions"));
    auto* grid = TTestDriver::Find<TStringGrid>(form, u"sgrCaptions");
    grid->SetFocus();
    return grid;
  }
  void ClickCell(TStringGrid* grid, Integer ACol, Integer ARow) {
    const TRect cell = grid->CellRect(ACol, ARow);
    TTestDriver::Click(grid, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
  }
  // Neither Start nor the dialog's Cancel answered the key.
  void ExpectDialogUntouched(TQExport4DialogF* form) {
    EXPECT_EQ(form->ModalResult(), mrNone) << "the dialog closed";
    EXPECT_NE(access(target.c_str(), F_OK), 0) << "the export ran";
  }
  void TearDown() override { std::remove(target.c_str()); }

  std::string target = testing::TempDir() + "captions-page." + std::to_string(getpid()) + ".csv";
};

TEST_F(CaptionsPageTest, ACaptionIsTypedIntoItsCellAndEnterKeepsIt) {
  WithForm([&](TQExport4DialogF* form) {
    TStringGrid* grid = ShowPage(form, aeCSV);
    ClickCell(grid, 1, 2);
    TTestDriver::TypeText(u"名称 Name");
    TTestDriver::Key(VK_RETURN);
    ExpectDialogUntouched(form);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(1, 2), u"名称 Name");
    // Escape throws away what was typed since the editor opened.
    ClickCell(grid, 1, 3);
    TTestDriver::TypeText(u"Betrag");
    TTestDriver::Key(VK_ESCAPE);
    ExpectDialogUntouched(form);
    EXPECT_EQ(grid->Cells(1, 3), u"Amount");
    // The field names are not for typing.
    ClickCell(grid, 0, 1);
    TTestDriver::TypeText(u"x");
    EXPECT_EQ(grid->Cells(0, 1), u"ID");
  });
}

TEST_F(CaptionsPageTest, AColumnIsResizedByDraggingItsTitleBorder) {
  WithForm([&](TQExport4DialogF* form) {
    TStringGrid* grid = ShowPage(form, aeCSV);
    const Integer before = grid->ColWidths(1);
    const TRect title = grid->CellRect(1, 0);
    const Integer y = (title.Top + title.Bottom) / 2;
    TTestDriver::Drag(grid, TPoint(title.Right, y), TPoint(title.Right + 40, y));
    EXPECT_EQ(grid->ColWidths(1), before + 40);
  });
}

// The width and alignment cells have editors of their own: Enter keeps the value, Escape the
// cell's old one, an open drop-down list closes on either; the dialog hears of none of it.
TEST_F(CaptionsPageTest, TheWidthAndAlignEditorsKeepEnterAndEscape) {
  WithForm([&](TQExport4DialogF* form) {
    TStringGrid* grid = ShowPage(form, aeRTF);
    auto* width = TTestDriver::Find<TEdit>(form, u"edColumnWidth");
    auto* align = TTestDriver::Find<TComboBox>(form, u"cbxColumnAlign");
    const String oldWidth = grid->Cells(3, 2);

    ClickCell(grid, 3, 1);
    ASSERT_TRUE(width->Visible() && width->Focused());
    // Its up-down steps the width from the cell's value.
    auto* steps = TTestDriver::Find<TUpDown>(form, u"udColumnWidth");
    ASSERT_TRUE(steps->Visible());
    EXPECT_EQ(steps->Left(), width->Left() + width->Width());
    const String before = width->Text();
    TTestDriver::Click(steps, steps->Width() / 2, 3);
    EXPECT_EQ(width->Text(), IntToStr(StrToInt(before) + 1));
    width->SelectAll();
    TTestDriver::TypeText(u"42");
    TTestDriver::Key(VK_RETURN);
    ExpectDialogUntouched(form);
    EXPECT_FALSE(width->Visible());
    EXPECT_FALSE(steps->Visible());
    EXPECT_TRUE(grid->Focused());
    EXPECT_EQ(grid->Cells(3, 1), u"42");

    ClickCell(grid, 3, 2);
    TTestDriver::TypeText(u"7");
    TTestDriver::Key(VK_ESCAPE);
    ExpectDialogUntouched(form);
    EXPECT_FALSE(width->Visible());
    EXPECT_EQ(grid->Cells(3, 2), oldWidth);

    ClickCell(grid, 2, 1);
    ASSERT_TRUE(align->Visible() && align->Focused());
    const String oldAlign = grid->Cells(2, 1);
    align->SetDroppedDown(true);
    TTestDriver::Key(VK_DOWN);
    TTestDriver::Key(VK_ESCAPE);
    ExpectDialogUntouched(form);
    EXPECT_FALSE(align->DroppedDown());
    EXPECT_TRUE(align->Visible()) << "the first Escape closes the list only";
    TTestDriver::Key(VK_ESCAPE);
    ExpectDialogUntouched(form);
    EXPECT_FALSE(align->Visible());
    EXPECT_EQ(grid->Cells(2, 1), oldAlign);

    ClickCell(grid, 2, 2);
    align->SetDroppedDown(true);
    TTestDriver::Key(VK_END);
    TTestDriver::Key(VK_RETURN);
    EXPECT_FALSE(align->DroppedDown());
    TTestDriver::Key(VK_RETURN);
    ExpectDialogUntouched(form);
    EXPECT_FALSE(align->Visible());
    EXPECT_EQ(grid->Cells(2, 2), align->Items()->Strings(align->Items()->Count() - 1));
  });
}

// What the cell's editor shows is the caption, though neither Enter nor Tab confirmed it: the
// click that takes the keyboard elsewhere (a tab of the pages, Start) takes the text into its cell,
// and the file's caption row heads the column with it.
TEST_F(CaptionsPageTest, ACaptionTypedWithoutEnterIsTakenByAPageChangeAndByStart) {
  WithForm([&](TQExport4DialogF* form) {
    TStringGrid* grid = ShowPage(form, aeCSV);
    ClickCell(grid, 1, 2);
    TTestDriver::TypeText(u"Item name");
    auto* pages = TTestDriver::Find<TPageControl>(form, u"Pages");
    const TRect firstTab = pages->TabRect(0);
    TTestDriver::Click(pages, (firstTab.Left + firstTab.Right) / 2, (firstTab.Top + firstTab.Bottom) / 2);
    ASSERT_EQ(pages->ActivePage(), TTestDriver::Find<TTabSheet>(form, u"tshExportType"));
    EXPECT_EQ(grid->Cells(1, 2), u"Item name");

    pages->SetActivePage(TTestDriver::Find<TTabSheet>(form, u"tshCaptions"));
    grid->SetFocus();
    ClickCell(grid, 1, 3);
    TTestDriver::TypeText(u"Sum");
    AnswerProgressWhenWritten(dialog, form);
    auto* start = TTestDriver::Find<TButton>(form, u"bStart");
    TTestDriver::Click(start, start->Width() / 2, start->Height() / 2);
  });
  const TToolResult read = RunTool("/usr/bin/python3 '" FG_SOURCE_DIR "/tests/export/dialog/dialog_readback.py' csv '" +
                                   target + "'");
  EXPECT_EQ(read.Output.substr(0, read.Output.find('\n')), "ID|Item name|Sum") << read.Output;
}

}  // namespace
}  // namespace QExport4Test
