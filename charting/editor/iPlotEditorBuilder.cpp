// Building the editor's pages from their tables.

#include "charting/editor/iPlotEditorBuilder.h"

#include <algorithm>

#include "charting/editor/iEditorChoiceControls.h"
#include "charting/editor/iEditorEdit.h"
#include "charting/editor/iEditorPickers.h"
#include "charting/editor/iUpDown.h"
#include "platform/graphics/Bitmap.h"

namespace {
// Turns a table of row descriptions into live controls, sized and arranged in columns. Build puts
// the root container on a stack and feeds the rows in order to AddRow, which creates each control
// inside the innermost open container and records it there as an item. Rows for page controls,
// sheets and groups push a container of their own. Closing one lays out its contents, derives its
// size from them and hands that to the container beneath, so sizes flow from the inside out.
constexpr Integer kRowGap = 4;
constexpr Integer kColumnGap = 12;
constexpr Integer kLabelGap = 4;
constexpr Integer kEditHeight = 21;
constexpr Integer kTabsHeight = 26;
constexpr Integer kGroupCaptionHeight = 18;
}  // namespace

// One row of a container: an optional label at its left, the control, and an optional control
// riding on its right edge (a spinner, a "..." picker, a statistics display).
struct TiEditorPageBuilder::TItem {
  TControl* Label = nullptr;
  TControl* Main = nullptr;
  TControl* Extra = nullptr;
  // Covers Main and Extra but not Label. A row that leaves it 0 has it summed from the two
  // controls at the end of AddRow.
  Integer Width = 0;
  Integer Height = 0;
};

// Stack entry for one open container. Items holds the rows that take up space, in table order; the
// controls it points to belong to the form, not to the entry.
struct TiEditorPageBuilder::TContainer {
  TWinControl* Control;
  Integer Top;     // where the first row goes
  Integer Height;  // how far down rows may go
  bool IsPages;
  std::vector<TItem> Items;
  TPoint PagesExtent{0, 0};  // for page controls: the largest sheet's content
};

TiEditorPageBuilder::TiEditorPageBuilder(TiPlotEditorForm* Owner, Integer Height)
    : FOwner(Owner), FHeight(Height), FMeasure(std::make_unique<TBitmap>()) {
  FMeasure->SetSize(1, 1);
  // Text widths depend on the font, so the form's is copied once here; a later font change on the
  // form does not reach the measurements.
  FMeasure->Canvas()->Font()->Assign(Owner->Font());
}

// Defaulted here rather than in the header, where TBitmap and TContainer are still incomplete
// types and could not be destroyed.
TiEditorPageBuilder::~TiEditorPageBuilder() = default;

Integer TiEditorPageBuilder::TextWidth(const String& Text) { return FMeasure->Canvas()->TextWidth(Text); }

// Each binding keeps the address of its table row, so Table must outlive the returned list.
// Containers still open after the last row are closed here, then Root's contents are laid out;
// Root itself is not resized.
std::vector<TiPlotEditorForm::TBinding> TiEditorPageBuilder::Build(const TiEditorTable& Table, TWinControl* Root,
                                                                   const TNotifyEvent& Change) {
  std::vector<TiPlotEditorForm::TBinding> bindings;
  FStack.clear();
  Open(Root, kRowGap, FHeight, false);
  // The loop variable has to be a reference: AddRow stores &Row, and a copy would leave the
  // bindings dangling.
  for (const TiEditorRow& row : Table) AddRow(row, Change, bindings);
  while (FStack.size() > 1) Close();
  FExtent = Layout(FStack.back());
  FStack.clear();
  return bindings;
}

void TiEditorPageBuilder::Open(TWinControl* Control, Integer Top, Integer Height, bool IsPages) {
  FStack.push_back(TContainer{Control, Top, Height, IsPages, {}, {0, 0}});
}

// Pops the innermost container and reports its size to the one beneath, so the stack must hold at
// least two. Sheets share one area, so they only enlarge the page control's extent; page controls
// and groups become an item of their parent.
void TiEditorPageBuilder::Close() {
  TContainer closing = std::move(FStack.back());
  FStack.pop_back();
  TContainer& parent = FStack.back();
  if (dynamic_cast<TTabSheet*>(closing.Control) != nullptr) {
    const TPoint extent = Layout(closing);
    parent.PagesExtent.X = std::max(parent.PagesExtent.X, extent.X);
    parent.PagesExtent.Y = std::max(parent.PagesExtent.Y, extent.Y);
    return;
  }
  TItem item;
  item.Main = closing.Control;
  if (closing.IsPages) {
    // The largest sheet decides: content of 300 by 250 gives 312 by 284 (250 + 26 + 8), and the
    // width never drops below 200.
    item.Width = std::max<Integer>(closing.PagesExtent.X + 12, 200);
    item.Height = closing.PagesExtent.Y + kTabsHeight + 8;
  } else {
    const TPoint extent = Layout(closing);
    // A long caption can outgrow the contents: content 60 wide under a caption 90 wide gives
    // max(68, 114) = 114.
    item.Width = std::max(extent.X + 8, TextWidth(closing.Control->Caption()) + 24);
    item.Height = extent.Y + 8;
  }
  // Only the size counts here. The parent's own Layout sets the position later and keeps this
  // width and height.
  closing.Control->SetBounds(0, 0, item.Width, item.Height);
  if (closing.Control->Visible()) parent.Items.push_back(item);
}

// Parents the control to the container on top of the stack, so a new container must be placed
// before it is opened, or it would become its own parent.
TControl* TiEditorPageBuilder::Place(TControl* Control, Integer Width, Integer Height) {
  Control->SetParent(FStack.back().Control);
  Control->SetBounds(0, 0, Width, Height);
  return Control;
}

TControl* TiEditorPageBuilder::NewLabel(const String& Caption) {
  auto* label = new TLabel(FOwner);
  label->SetCaption(Caption);
  label->SetAlignment(taRightJustify);
  return Place(label, TextWidth(Caption), 13);
}

void TiEditorPageBuilder::AddRow(const TiEditorRow& Row, const TNotifyEvent& Change,
                                 std::vector<TiPlotEditorForm::TBinding>& Bindings) {
  // This reference points into FStack, which Open and Close may invalidate. Heights are therefore
  // passed by value, and code that runs after a Close asks FStack.back() again.
  TContainer& here = FStack.back();
  TItem item;
  auto named = [&](auto* control) {
    control->SetName(Row.Name);
    return control;
  };
  switch (Row.Kind) {
    case erPages: {
      auto* pages = named(new TiComponentEditorPageControl(FOwner));
      Place(pages, 200, 100);
      // Holds back the same 34 pixels (26 + 8) that Close adds again: with 400 available, the
      // sheets may fill 366.
      Open(pages, 0, here.Height - kTabsHeight - 8, true);
      return;
    }
    // Closes down to the nearest page control, so a sheet left open ends by itself. A nested page
    // control does not: without its own End the next tab would land inside it.
    case erTab: {
      while (!FStack.back().IsPages) Close();
      auto* sheet = named(new TTabSheet(FOwner));
      sheet->SetCaption(Row.Caption);
      sheet->SetPageControl(static_cast<TPageControl*>(FStack.back().Control));
      sheet->SetTabVisible(!Row.Hidden);
      Open(sheet, kRowGap + 2, FStack.back().Height, false);
      return;
    }
    case erGroup: {
      auto* group = named(new TiComponentEditorGroupBox(FOwner));
      group->SetCaption(Row.Caption);
      Place(group, 100, 100);
      group->SetVisible(!Row.Hidden);
      Open(group, kGroupCaptionHeight, here.Height - 8, false);
      return;
    }
    case erEnd:
      Close();
      return;
    case erTextEdit:
    case erIntegerEdit:
    case erFloatEdit: {
      auto* edit = named(new TiComponentEditorEdit(FOwner));
      edit->OnUpdate = Change;
      item.Main = Place(edit, Row.Kind == erTextEdit ? 120 : 80, kEditHeight);
      if (Row.Spin) {
        auto* spin = new TiUpDown(FOwner);
        // The limits are narrowed to 16 bits, so a table must keep them within -32768 to 32767.
        spin->SetMin(static_cast<SmallInt>(Row.SpinMin));
        spin->SetMax(static_cast<SmallInt>(Row.SpinMax));
        spin->SetIncrement(Row.SpinIncrement);
        spin->SetName(Row.Name + u"UpDown");
        Place(spin, 15, kEditHeight);
        spin->SetAssociate(edit);
        item.Extra = spin;
      }
      break;
    }
    case erCheckBox: {
      auto* check = named(new TiComponentEditorCheckBox(FOwner));
      check->SetCaption(Row.Caption);
      check->OnClick = Change;
      item.Main = Place(check, TextWidth(Row.Caption) + 24, 17);
      break;
    }
    case erComboBox:
    case erTextComboBox:
    case erNameComboBox: {
      auto* combo = named(new TiComponentEditorComboBox(FOwner));
      combo->SetStyle(Row.Kind == erTextComboBox ? csDropDown : csDropDownList);
      // Grows to the widest text plus 30 for the drop-down button and margins. Name lists get a
      // fixed 120 instead, whatever the table lists.
      Integer width = 80;
      for (const String& text : Row.Items) {
        combo->Items()->Add(text);
        width = std::max(width, TextWidth(text) + 30);
      }
      if (Row.Kind == erNameComboBox) width = 120;
      combo->OnChange = Change;
      item.Main = Place(combo, width, kEditHeight);
      break;
    }
    case erRadioGroup: {
      auto* radio = named(new TiComponentEditorRadioGroup(FOwner));
      radio->SetCaption(Row.Caption);
      Integer widest = 0;
      for (const String& text : Row.Items) {
        radio->Items()->Add(text);
        widest = std::max(widest, TextWidth(text));
      }
      radio->SetColumns(Row.Columns);
      radio->OnClick = Change;
      // Rounds up, so Columns must be at least 1: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3
      // rows and a height of 22 + 3 * 20 = 82.
      const Integer rows = (static_cast<Integer>(Row.Items.size()) + Row.Columns - 1) / Row.Columns;
      item.Main = Place(radio, std::max(TextWidth(Row.Caption) + 24, Row.Columns * (widest + 32) + 8), 22 + rows * 20);
      break;
    }
    case erColorPicker: {
      auto* picker = named(new TiComponentEditorColorPicker(FOwner));
      picker->OnChange = Change;
      item.Main = Place(picker, 47, kEditHeight);
      break;
    }
    case erFontPicker: {
      auto* picker = named(new TiComponentEditorFontPicker(FOwner));
      picker->SetCaption(Row.Caption);
      picker->OnChange = Change;
      item.Main = Place(picker, std::max(75, TextWidth(Row.Caption) + 16), 25);
      break;
    }
    case erConverterPicker: {
      auto* picker = named(new TiComponentEditorValueConverterPicker(FOwner));
      picker->SetDefaultPage(Row.ConverterPage == ecpDateTime ? ivcptDateTime : ivcptInterval);
      picker->SetHint(Row.Hint);
      picker->SetShowHint(true);
      Place(picker, 21, kEditHeight);
      // Property holds the name of an edit here, not a property to bind. That edit must come
      // earlier in the same container; the picker rides on it and widens its row by 21.
      for (TItem& row : here.Items)
        if (row.Main != nullptr && row.Main->Name() == Row.Property) {
          picker->SetAssociate(static_cast<TiComponentEditorEdit*>(row.Main));
          row.Extra = picker;
          row.Width += 21;
        }
      return;
    }
    case erButton: {
      auto* button = named(new TiComponentEditorButton(FOwner));
      button->SetCaption(Row.Caption);
      item.Main = Place(button, std::max(75, TextWidth(Row.Caption) + 16), 25);
      break;
    }
    case erOpenPicker:
    case erSavePicker: {
      TiComponentEditorDialogButton* button;
      if (Row.Kind == erOpenPicker) {
        auto* open = new TiComponentEditorOpenPicker(FOwner);
        open->SetFilter(Row.Filter);
        open->SetDefaultExt(Row.DefaultExt);
        open->SetFileMustExist(Row.FileMustExist);
        button = open;
      } else {
        auto* save = new TiComponentEditorSavePicker(FOwner);
        save->SetFilter(Row.Filter);
        save->SetDefaultExt(Row.DefaultExt);
        button = save;
      }
      named(button)->SetCaption(Row.Caption);
      // A "..." picker rides on the edit before it.
      if (Row.Caption == u"..." && !here.Items.empty() && here.Items.back().Extra == nullptr) {
        // The test for a free Extra protects a spinner already riding there; in that case the
        // picker becomes an ordinary 75 by 25 button.
        Place(button, 21, kEditHeight);
        here.Items.back().Extra = button;
        here.Items.back().Width += 21;
        return;
      }
      item.Main = Place(button, 75, 25);
      break;
    }
    case erNote: {
      auto* note = named(new TLabel(FOwner));
      note->SetCaption(Row.Caption);
      item.Main = Place(note, TextWidth(Row.Caption), 13);
      break;
    }
    case erDisplay: {
      // The equals sign is Main and the named value label is Extra, so the caption, the sign and
      // the value line up across rows.
      item.Main = Place(new TLabel(FOwner), TextWidth(u"="), 13);
      static_cast<TLabel*>(item.Main)->SetCaption(u"=");
      auto* display = named(new TLabel(FOwner));
      item.Extra = Place(display, 120, 13);
      item.Width = item.Main->Width() + 4 + 120;
      break;
    }
  }
  if (Row.Kind != erCheckBox && Row.Kind != erRadioGroup && Row.Kind != erFontPicker && Row.Kind != erButton &&
      Row.Kind != erOpenPicker && Row.Kind != erSavePicker && Row.Kind != erNote && !Row.Caption.empty())
    item.Label = NewLabel(Row.Caption);
  if (item.Width == 0) item.Width = item.Main->Width() + (item.Extra != nullptr ? item.Extra->Width() : 0);
  item.Height = std::max(item.Main->Height(), item.Extra != nullptr ? item.Extra->Height() : 0);
  // Hidden controls are created and can still be bound, but without an item they leave no gap in
  // the layout.
  if (Row.Hidden) {
    item.Main->SetVisible(false);
    if (item.Label != nullptr) item.Label->SetVisible(false);
    if (item.Extra != nullptr) item.Extra->SetVisible(false);
  } else {
    FStack.back().Items.push_back(item);
  }
  if (!Row.Property.empty()) Bindings.push_back({&Row, item.Main});
}

// Rows go down a column until the next would pass the container's height, then a new column
// starts; within a column the labels are right-aligned against the controls.
TPoint TiEditorPageBuilder::Layout(TContainer& Container) {
  TPoint extent{0, 0};
  std::size_t first = 0;
  Integer x = 8;
  while (first < Container.Items.size()) {
    // The first row of a column is accepted whatever its height, so an oversized one cannot stall
    // the loop. With Top 4, Height 100 and rows 21 high, the rows start at 4, 29, 54 and 79; the
    // fourth ends exactly at 100 and the fifth opens a new column.
    std::size_t last = first;
    Integer y = Container.Top;
    while (last < Container.Items.size() &&
           (last == first || y + Container.Items[last].Height <= Container.Height)) {
      y += Container.Items[last].Height + kRowGap;
      ++last;
    }
    Integer labelWidth = 0;
    for (std::size_t i = first; i < last; ++i)
      if (Container.Items[i].Label != nullptr)
        labelWidth = std::max(labelWidth, Container.Items[i].Label->Width() + kLabelGap);
    Integer bodyWidth = 0;
    y = Container.Top;
    for (std::size_t i = first; i < last; ++i) {
      TItem& item = Container.Items[i];
      // Unlabelled controls such as check boxes start at the column's left edge, while notes and
      // displays, being labels themselves, line up with the labelled controls.
      const Integer left = item.Label != nullptr || dynamic_cast<TLabel*>(item.Main) != nullptr ? x + labelWidth : x;
      if (item.Label != nullptr)
        item.Label->SetBounds(x + labelWidth - kLabelGap - item.Label->Width(), y + 3, item.Label->Width(),
                              item.Label->Height());
      item.Main->SetBounds(left, y, item.Main->Width(), item.Main->Height());
      if (item.Extra != nullptr)
        item.Extra->SetBounds(left + item.Main->Width() + (dynamic_cast<TLabel*>(item.Extra) ? 4 : 0), y,
                              item.Extra->Width(), item.Main->Height());
      // Measured from the column's left edge: a label 50 wide plus the gap of 4 and an 80 wide
      // edit make 134, so after x = 8 the next column starts at 154.
      bodyWidth = std::max(bodyWidth, left - x + item.Width);
      y += item.Height + kRowGap;
      extent.Y = std::max(extent.Y, y);
    }
    extent.X = std::max(extent.X, x + bodyWidth);
    x += bodyWidth + kColumnGap;
    first = last;
  }
  return extent;
}
