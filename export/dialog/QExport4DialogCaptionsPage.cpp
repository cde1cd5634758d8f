// The Captions page: the captions grid (its caption column typed into, its title row, the editors
// of its alignment and width cells) and the caption row of a string-grid source.

#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4Common.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Grids.h"
#include "platform/controls/UpDown.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/NumberText.h"

namespace QExport4 {

namespace {
// The widest column a width cell takes, in characters.
constexpr Integer kMaxColumnWidth = 1000;
}  // namespace

String ColumnWidthText(const String& Text) {
  String digits;
  for (Char c : Text)
    if (c >= u'0' && c <= u'9') digits += c;
  if (digits.empty()) return String();
  // Beyond the limit whatever the number of digits.
  if (digits.size() > 4) return IntToStr(kMaxColumnWidth);
  return IntToStr(std::min(StrToInt(digits), kMaxColumnWidth));
}

void TQExport4DialogF::CaptionsFromStringGrid() {
  TStringGrid* source = Dialog()->StringGrid();
  if (!source || source->RowCount() < FCaptionRow) return;
  TStringGrid* grid = CaptionsGrid();
  for (Integer r = 1; r < grid->RowCount(); ++r) {
    // String-grid columns are named "Field<n>" (or plain "<n>" in older lists) for column n.
    String name = grid->Cells(0, r);
    if (name.starts_with(u"Field")) name.erase(0, 5);
    Integer column = 0;
    if (!TryStrToInt(name, column) || column < 0) continue;
    const bool inside = column < source->ColCount() && FCaptionRow >= 0 && FCaptionRow < source->RowCount();
    grid->SetCells(1, r, inside ? source->Cells(column, FCaptionRow) : String());
  }
}

void TQExport4DialogF::EditCaptionsCell(Integer ACol, Integer ARow) {
  const TAllowedExport T = ExportType();
  const bool aligns = T == aeWord || T == aeRTF || T == aeHTML || T == aePDF || T == aeTXT;
  const bool widthAt3 = T == aeWord || T == aeRTF || T == aePDF || T == aeTXT;
  TStringGrid* grid = CaptionsGrid();
  const TRect cell = grid->CellRect(ACol, ARow);
  // The grid lies 26 pixels below the top of its page.
  const Integer left = grid->Left() + cell.Left + 1, top = grid->Top() + cell.Top;
  if (aligns && ACol == 2) {
    auto* align = Control<TComboBox>(u"cbxColumnAlign");
    align->SetBounds(left, top, cell.Right - cell.Left + 2, align->Height());
    align->SetItemIndex(align->Items()->IndexOf(grid->Cells(ACol, ARow)));
    align->SetVisible(true);
    align->SetFocus();
  } else if ((widthAt3 && ACol == 3) || (T == aeXLS && ACol == 2)) {
    TEdit* width = Edit(u"edColumnWidth");
    auto* steps = Control<TUpDown>(u"udColumnWidth");
    const Integer editWidth = cell.Right - cell.Left + 2 - steps->Width();
    width->SetBounds(left, top, editWidth, width->Height());
    width->SetText(grid->Cells(ACol, ARow));
    steps->SetBounds(left + editWidth, top, steps->Width(), 20);
    steps->SetPosition(static_cast<SmallInt>(StrToIntDef(ColumnWidthText(width->Text()), 0)));
    width->SetVisible(true);
    steps->SetVisible(true);
    width->SetFocus();
  }
}

namespace {

// Enter and Escape belong to an open cell editor, not to the dialog's default and cancel buttons:
// Enter keeps what the editor holds, Escape puts the cell's text back (Restore), and either hands
// the keyboard back to the grid, whose focus closes the editor. A combo box's open list closes
// first, on its own.
void KeepEnterAndEscape(TWinControl* Editor, TStringGrid* Grid, std::function<void()> Restore) {
  Editor->WindowProc = [Editor, Grid, Restore, inherited = Editor->WindowProc](TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
      inherited(Message);
      Message.Result |= DLGC_WANTALLKEYS;
      return;
    }
    const Word key = LoWord(Message.WParam);
    const bool enterOrEscape = (Message.Msg == WM_KEYDOWN || Message.Msg == WM_CHAR) && (key == VK_RETURN || key == VK_ESCAPE);
    auto* combo = dynamic_cast<TComboBox*>(Editor);
    if (!enterOrEscape || (combo && combo->DroppedDown())) return inherited(Message);
    if (Message.Msg == WM_KEYDOWN) {
      if (key == VK_ESCAPE) Restore();
      if (Grid->CanFocus()) Grid->SetFocus();
      return;
    }
    // The character of the key just handled: an edit would beep or type it.
    if (Editor->Visible()) inherited(Message);
  };
}

}  // namespace

void TQExport4DialogF::BindCaptionsPage() {
  TStringGrid* grid = CaptionsGrid();
  grid->OnSelectCell = [this, grid](TObject*, Integer ACol, Integer ARow, bool&) {
    // The caption column is typed into; the others have editors of their own.
    if (ACol != 1) grid->SetEditorMode(false);
    TGridOptions options = grid->Options();
    if (ACol == 1)
      options.Include(goEditing);
    else
      options.Exclude(goEditing);
    grid->SetOptions(options);
    if (ARow > 0) EditCaptionsCell(ACol, ARow);
  };
  // The title row in bold, each title centred in its cell.
  grid->OnDrawCell = [grid](TObject*, Integer ACol, Integer ARow, TRect Rect, TGridDrawState) {
    if (ARow != 0) return;
    TCanvas* canvas = grid->Canvas();
    const String title = grid->Cells(ACol, ARow);
    canvas->Brush()->SetColor(grid->FixedColor());
    canvas->FillRect(Rect);
    SetFontStyleFlag(canvas->Font(), fsBold, true);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextRect(Rect, Rect.Left + (Rect.Width() - canvas->TextWidth(title)) / 2,
                     Rect.Top + (Rect.Height() - canvas->TextHeight(title)) / 2, title);
    canvas->Brush()->SetStyle(bsSolid);
  };
  auto* align = Control<TComboBox>(u"cbxColumnAlign");
  for (Integer id : {34113, 34115, 34114}) align->Items()->Add(LoadLocaleString(id));  // left, center, right
  align->OnExit = [this, align](TObject*) {
    CaptionsGrid()->SetCells(CaptionsGrid()->Col(), CaptionsGrid()->Row(), align->Text());
    align->SetVisible(false);
  };
  KeepEnterAndEscape(align, grid, [align, grid] {
    align->SetItemIndex(align->Items()->IndexOf(grid->Cells(grid->Col(), grid->Row())));
  });
  TEdit* width = Edit(u"edColumnWidth");
  KeepEnterAndEscape(width, grid, [width, grid] { width->SetText(grid->Cells(grid->Col(), grid->Row())); });
  width->OnKeyPress = [](TObject*, Char& Key) {
    if (!(Key >= u'0' && Key <= u'9') && Key != u'\b') Key = 0;
  };
  // Digits only, at most the widest column: what a paste or a typed number may bring.
  width->OnExit = [this, width](TObject*) {
    CaptionsGrid()->SetCells(CaptionsGrid()->Col(), CaptionsGrid()->Row(), ColumnWidthText(width->Text()));
    width->SetVisible(false);
    Control<TUpDown>(u"udColumnWidth")->SetVisible(false);
  };
  TEdit* row = Edit(u"edCaptionRow");
  auto takeRow = [this, row] {
    Integer value = FCaptionRow;
    TryStrToInt(row->Text(), value);
    SetCaptionRow(value);
    CaptionsFromStringGrid();
  };
  row->OnExit = [takeRow](TObject*) { takeRow(); };
  // Enter takes the row here, rather than pressing the dialog's Start.
  row->WindowProc = [inherited = row->WindowProc](TMessage& Message) {
    if (Message.Msg == CM_WANTSPECIALKEY && LoWord(Message.WParam) == VK_RETURN) {
      Message.Result = 1;
      return;
    }
    inherited(Message);
  };
  row->OnKeyDown = [takeRow](TObject*, Word& Key, TShiftState) {
    if (Key == VK_RETURN) takeRow();
  };
}

}  // namespace QExport4
