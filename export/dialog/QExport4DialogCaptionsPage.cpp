// The Captions page: the caption row of a string-grid source and the editors of the captions
// grid's alignment and width cells.

#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Grids.h"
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
    Integer column = 0;
    // The column list names string-grid columns by their numbers.
    if (!TryStrToInt(grid->Cells(0, r), column) || column < 0) continue;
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
    width->SetBounds(left, top, cell.Right - cell.Left + 2, width->Height());
    width->SetText(grid->Cells(ACol, ARow));
    width->SetVisible(true);
    width->SetFocus();
  }
}

void TQExport4DialogF::BindCaptionsPage() {
  CaptionsGrid()->OnSelectCell = [this](TObject*, Integer ACol, Integer ARow, bool&) {
    if (ARow > 0) EditCaptionsCell(ACol, ARow);
  };
  auto* align = Control<TComboBox>(u"cbxColumnAlign");
  for (Integer id : {34113, 34115, 34114}) align->Items()->Add(LoadLocaleString(id));  // left, center, right
  align->OnExit = [this, align](TObject*) {
    CaptionsGrid()->SetCells(CaptionsGrid()->Col(), CaptionsGrid()->Row(), align->Text());
    align->SetVisible(false);
  };
  TEdit* width = Edit(u"edColumnWidth");
  width->OnKeyPress = [](TObject*, Char& Key) {
    if (!(Key >= u'0' && Key <= u'9') && Key != u'\b') Key = 0;
  };
  // Digits only, at most the widest column: what a paste or a typed number may bring.
  width->OnExit = [this, width](TObject*) {
    CaptionsGrid()->SetCells(CaptionsGrid()->Col(), CaptionsGrid()->Row(), ColumnWidthText(width->Text()));
    width->SetVisible(false);
  };
  TEdit* row = Edit(u"edCaptionRow");
  auto takeRow = [this, row] {
    Integer value = FCaptionRow;
    TryStrToInt(row->Text(), value);
    SetCaptionRow(value);
    CaptionsFromStringGrid();
  };
  row->OnExit = [takeRow](TObject*) { takeRow(); };
  row->OnKeyDown = [takeRow](TObject*, Word& Key, TShiftState) {
    if (Key == VK_RETURN) takeRow();
  };
}

}  // namespace QExport4
