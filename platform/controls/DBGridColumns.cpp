// The data grid's columns: what each shows (a field by name) and how (title, alignment, width,
// colours, fonts), each value either set on the column or taken from the field and the grid.

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/controls/DBGrids.h"
#include "platform/system/StringUtils.h"

// Grid columns and their titles hold optional settings: a getter returns the column's own value
// once its flag is in FAssigned, and otherwise works one out from the field, the grid or a
// constant. Setters store the value and go through MarkAssigned, which raises the flag and reports
// the change; the collection's Update then has the grid redo its layout. Titles keep their flags
// in the owning column's FAssigned, so a title can't work without its column. The collection
// either mirrors the visible fields of the open data set or holds defined columns, told apart by
// FStored.
const TClassInfo& TColumnTitle::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TColumnTitle, TPersistent>(u"TColumnTitle")
                                     .Property(u"Alignment", &TColumnTitle::Alignment, &TColumnTitle::SetAlignment)
                                     .Stored(&TColumnTitle::IsAlignmentStored)
                                     .Property(u"Caption", &TColumnTitle::Caption, &TColumnTitle::SetCaption)
                                     .Stored(&TColumnTitle::IsCaptionStored)
                                     .Property(u"Color", &TColumnTitle::Color, &TColumnTitle::SetColor)
                                     .Idents(ColorToIdent, IdentToColor)
                                     .Stored(&TColumnTitle::IsColorStored)
                                     .Property(u"Font", &TColumnTitle::Font, &TColumnTitle::SetFont)
                                     .Stored(&TColumnTitle::IsFontStored)
                                     .Build();
  return info;
}

// The Stored predicates tie streaming to the assigned flags, so a value that merely follows the
// field or grid isn't written out as if it had been set. FieldName and Title carry no such
// condition, and Visible is compared with true instead, because it has no assigned flag.
const TClassInfo& TColumn::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TColumn, TCollectionItem>(u"TColumn")
                                     .Property(u"Alignment", &TColumn::Alignment, &TColumn::SetAlignment)
                                     .Stored(&TColumn::IsAlignmentStored)
                                     .Property(u"Color", &TColumn::Color, &TColumn::SetColor)
                                     .Idents(ColorToIdent, IdentToColor)
                                     .Stored(&TColumn::IsColorStored)
                                     .Property(u"FieldName", &TColumn::FieldName, &TColumn::SetFieldName)
                                     .Property(u"Font", &TColumn::Font, &TColumn::SetFont)
                                     .Stored(&TColumn::IsFontStored)
                                     .Property(u"ReadOnly", &TColumn::ReadOnly, &TColumn::SetReadOnly)
                                     .Stored(&TColumn::IsReadOnlyStored)
                                     .Property(u"Title", &TColumn::Title, &TColumn::SetTitle)
                                     .Property(u"Visible", &TColumn::Visible, &TColumn::SetVisible)
                                     .Default(true)
                                     .Property(u"Width", &TColumn::Width, &TColumn::SetWidth)
                                     .Stored(&TColumn::IsWidthStored)
                                     .Build();
  return info;
}

const TClassInfo& TDBGridColumns::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TDBGridColumns, TOwnedCollection>(u"TDBGridColumns").Build();
  return info;
}

namespace {

constexpr Integer kTextRoom = 4;  // pixels a default width adds to the text

// Numbers line up on the right.
TAlignment FieldAlignment(const TField* Field) {
  // The cast of a null Field gives null, so a column without a field is left-aligned.
  return dynamic_cast<const TNumericField*>(Field) != nullptr ? taRightJustify : taLeftJustify;
}

}  // namespace

// ---- fonts that follow a default ---------------------------------------------------------------

TColumnFont::TColumnFont(std::function<void()> OnSet) : FFont(std::make_unique<TFont>()) {
  // The handler captures this, so the object must stay at one address for as long as its font
  // lives. Changes made while Follow is copying are ignored; any other change to the font calls
  // OnSet, which marks it as assigned.
  FFont->OnChange = [this, OnSet = std::move(OnSet)](TObject*) {
    if (!FFollowing) OnSet();
  };
}

// Refreshes the private font from the default and hands out that same object, not the default
// itself. A caller that then edits the returned font fires OnChange with FFollowing false, so the
// edit becomes the column's own font and the grid's font is untouched. Without the flag, merely
// reading a font would mark it as assigned.
TFont* TColumnFont::Follow(const TFont* Default) {
  FFollowing = true;
  FFont->Assign(const_cast<TFont*>(Default));
  FFollowing = false;
  return FFont.get();
}

// ---- TColumnTitle ------------------------------------------------------------------------------

TColumnTitle::TColumnTitle(TColumn* Column)
    : FColumn(Column), FFont([this] { FColumn->MarkAssigned(cvTitleFont); }) {}

TColumnTitle::~TColumnTitle() = default;

TPersistent* TColumnTitle::GetOwner() { return FColumn; }

// Copies only what was set on the source title. Values the source derives are left out, since
// copying them would freeze its current defaults as settings here.
void TColumnTitle::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TColumnTitle*>(Source);
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  TColumnValues set = other->FColumn->FAssigned;
  if (set.Contains(cvTitleCaption)) SetCaption(other->Caption());
  if (set.Contains(cvTitleAlignment)) SetAlignment(other->Alignment());
  if (set.Contains(cvTitleColor)) SetColor(other->Color());
  if (set.Contains(cvTitleFont)) SetFont(other->Font());
}

bool TColumnTitle::IsCaptionStored() const { return FColumn->FAssigned.Contains(cvTitleCaption); }
bool TColumnTitle::IsAlignmentStored() const { return FColumn->FAssigned.Contains(cvTitleAlignment); }
bool TColumnTitle::IsColorStored() const { return FColumn->FAssigned.Contains(cvTitleColor); }
bool TColumnTitle::IsFontStored() const { return FColumn->FAssigned.Contains(cvTitleFont); }

// An unset caption is worked out at each call: the field's display name while a field can be
// found, else the plain field name, as when the data set is closed.
String TColumnTitle::Caption() const {
  if (IsCaptionStored()) return FCaption;
  TField* field = FColumn->Field();
  return field != nullptr ? field->DisplayName() : FColumn->FieldName();
}

void TColumnTitle::SetCaption(const String& Value) {
  // The flag is tested along with the value, because setting a value equal to the unused member
  // must still count. Setting an empty caption on a fresh title, for example, marks it as assigned
  // and stops the field's name from showing. The other setters with a flag follow the same
  // pattern.
  if (IsCaptionStored() && Value == FCaption) return;
  FCaption = Value;
  FColumn->MarkAssigned(cvTitleCaption);
}

// The default is left even over a numeric column, whose cells default to the right.
TAlignment TColumnTitle::Alignment() const { return IsAlignmentStored() ? FAlignment : taLeftJustify; }

void TColumnTitle::SetAlignment(TAlignment Value) {
  if (IsAlignmentStored() && Value == FAlignment) return;
  FAlignment = Value;
  FColumn->MarkAssigned(cvTitleAlignment);
}

TColor TColumnTitle::Color() const {
  if (IsColorStored()) return FColor;
  TCustomDBGrid* grid = FColumn->Grid();
  return grid != nullptr ? grid->FixedColor() : clBtnFace;
}

void TColumnTitle::SetColor(TColor Value) {
  if (IsColorStored() && Value == FColor) return;
  FColor = Value;
  FColumn->MarkAssigned(cvTitleColor);
}

TFont* TColumnTitle::Font() const {
  TCustomDBGrid* grid = FColumn->Grid();
  // With a font of its own, or no grid to follow, the private font is returned as it stands.
  if (IsFontStored() || grid == nullptr) return FFont.Font();
  return FFont.Follow(grid->TitleFont());
}

// ---- TColumn -----------------------------------------------------------------------------------

TColumn::TColumn(TCollection* Collection)
    : TCollectionItem(Collection),
      FTitle(std::make_unique<TColumnTitle>(this)),
      FFont([this] { MarkAssigned(cvFont); }) {
  // Runs last in construction, when the title and font exist, so the collection may now let the
  // grid look at this column.
  if (auto* columns = dynamic_cast<TDBGridColumns*>(Collection)) columns->ColumnAdded(this);
}

TColumn::~TColumn() = default;

void TColumn::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TColumn*>(Source);
  if (other == nullptr) {
    TCollectionItem::Assign(Source);
    return;
  }
  // Holds back updates so that the setters below lead to one layout pass rather than one per
  // value.
  if (Collection() != nullptr) Collection()->BeginUpdate();
  FFieldName = other->FFieldName;
  // The source's field may belong to another grid's data set, so only the name is copied and
  // Field() looks it up afresh.
  FField = nullptr;
  TColumnValues set = other->FAssigned;
  if (set.Contains(cvAlignment)) SetAlignment(other->Alignment());
  if (set.Contains(cvWidth)) SetWidth(other->Width());
  if (set.Contains(cvColor)) SetColor(other->Color());
  if (set.Contains(cvFont)) SetFont(other->Font());
  if (set.Contains(cvReadOnly)) SetReadOnly(other->ReadOnly());
  FVisible = other->FVisible;
  FTitle->Assign(other->FTitle.get());
  if (Collection() != nullptr) Collection()->EndUpdate();
}

TCustomDBGrid* TColumn::Grid() const {
  auto* columns = dynamic_cast<TDBGridColumns*>(Collection());
  return columns != nullptr ? columns->Grid() : nullptr;
}

void TColumn::MarkAssigned(TColumnValue Value) {
  FAssigned.Include(Value);
  Changed(false);
}

String TColumn::GetDisplayName() { return FFieldName.empty() ? TCollectionItem::GetDisplayName() : FFieldName; }

void TColumn::SetFieldName(const String& Value) {
  if (Value == FFieldName) return;
  FFieldName = Value;
  // The remembered field belongs to the old name; clearing it forces a new lookup.
  FField = nullptr;
  Changed(false);
}

// The field found last is checked against the data set's list before it is used: the data set
// may have been closed (its fields freed) or reopened while its controls were disabled.
TField* TColumn::Field() const {
  TCustomDBGrid* grid = Grid();
  TDataSource* source = grid != nullptr ? grid->DataSource() : nullptr;
  TDataSet* dataSet = source != nullptr ? source->DataSet() : nullptr;
  if (dataSet == nullptr || !dataSet->Active() || FFieldName.empty()) return nullptr;
  const TFields* fields = dataSet->Fields();
  // The order of these tests matters. The pointer is compared with the list entry before
  // FieldName() is called through it, so a field already freed is not dereferenced. The index is
  // bounds-checked first, as a reopened data set may have fewer fields. The name test catches a
  // field that has since been renamed.
  if (FField != nullptr && FFieldIndex < fields->Count() && fields->Fields(FFieldIndex) == FField &&
      SameText(FField->FieldName(), FFieldName))
    return FField;
  FField = dataSet->FindField(FFieldName);
  FFieldIndex = FField != nullptr ? FField->Index() : -1;
  return FField;
}

void TColumn::SetField(TField* Value) {
  FFieldName = Value != nullptr ? Value->FieldName() : String();
  FField = Value;
  FFieldIndex = Value != nullptr ? Value->Index() : -1;
  Changed(false);
}

TAlignment TColumn::Alignment() const {
  if (FAssigned.Contains(cvAlignment)) return FAlignment;
  return FieldAlignment(Field());
}

void TColumn::SetAlignment(TAlignment Value) {
  if (FAssigned.Contains(cvAlignment) && Value == FAlignment) return;
  FAlignment = Value;
  MarkAssigned(cvAlignment);
}

Integer TColumn::Width() const { return FAssigned.Contains(cvWidth) ? FWidth : DefaultWidth(); }

void TColumn::SetWidth(Integer Value) {
  if (FAssigned.Contains(cvWidth) && Value == FWidth) return;
  // Negative widths are stored as 0, so -5 gives a column of width 0.
  FWidth = std::max(Value, 0);
  MarkAssigned(cvWidth);
}

// The width is the larger of the field's display width in zeros and, when titles are shown, the
// caption, each plus kTextRoom. With a display width of 10 and a 7-pixel zero, the data needs 10 *
// 7 + 4 = 74; a caption 90 pixels wide needs 94, so the result is 94.
Integer TColumn::DefaultWidth() const {
  TCustomDBGrid* grid = Grid();
  if (grid == nullptr) return 64;
  TField* field = Field();
  if (field == nullptr) return grid->DefaultColWidth();
  // Measured on the grid's canvas, whose font is put back for whoever measures next.
  TCanvas* canvas = grid->Canvas();
  TFont saved;
  // A copy is needed, because canvas->Font() is the very object overwritten on the next line.
  saved.Assign(canvas->Font());
  canvas->Font()->Assign(Font());
  Integer width = field->DisplayWidth() * canvas->TextWidth(u"0") + kTextRoom;
  if (grid->Options().Contains(dgTitles)) {
    canvas->Font()->Assign(FTitle->Font());
    width = std::max(width, canvas->TextWidth(FTitle->Caption()) + kTextRoom);
  }
  canvas->Font()->Assign(&saved);
  return width;
}

void TColumn::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  Changed(false);
}

TColor TColumn::Color() const {
  if (FAssigned.Contains(cvColor)) return FColor;
  TCustomDBGrid* grid = Grid();
  return grid != nullptr ? grid->Color() : clWindow;
}

void TColumn::SetColor(TColor Value) {
  if (FAssigned.Contains(cvColor) && Value == FColor) return;
  FColor = Value;
  MarkAssigned(cvColor);
}

TFont* TColumn::Font() const {
  TCustomDBGrid* grid = Grid();
  if (FAssigned.Contains(cvFont) || grid == nullptr) return FFont.Font();
  return FFont.Follow(grid->Font());
}

// A value set on the column wins in both directions: false set here is returned even when the grid
// or the field is read-only. Unset, either of those is enough to make it true.
bool TColumn::ReadOnly() const {
  if (FAssigned.Contains(cvReadOnly)) return FReadOnly;
  TCustomDBGrid* grid = Grid();
  TField* field = Field();
  return (grid != nullptr && grid->ReadOnly()) || (field != nullptr && field->ReadOnly());
}

void TColumn::SetReadOnly(bool Value) {
  if (FAssigned.Contains(cvReadOnly) && Value == FReadOnly) return;
  FReadOnly = Value;
  MarkAssigned(cvReadOnly);
}

// ---- TDBGridColumns ----------------------------------------------------------------------------

TDBGridColumns::TDBGridColumns(TCustomDBGrid* Grid) : TOwnedCollection(Grid, TColumn::StaticClassInfo()), FGrid(Grid) {}

// One defined column is enough to make the whole set customized; an empty collection counts as
// default.
TDBGridColumnsState TDBGridColumns::State() const {
  for (Integer i = 0; i < Count(); ++i)
    if (Items(i)->FStored) return csCustomized;
  return csDefault;
}

void TDBGridColumns::SetState(TDBGridColumnsState Value) {
  if (Value == State()) return;
  if (Value == csCustomized) {
    // Turns the present default columns into defined ones in place. With no columns there is
    // nothing to mark, and the state remains csDefault.
    for (Integer i = 0; i < Count(); ++i) Items(i)->FStored = true;
    return;
  }
  BeginUpdate();
  // Must come before RebuildColumns, which returns at once while defined columns remain.
  Clear();
  RebuildColumns();
  EndUpdate();
}

void TDBGridColumns::RebuildColumns() {
  if (State() == csCustomized) return;
  BeginUpdate();
  FAddingDefaults = true;
  try {
    Clear();
    // Without active data the old columns are still cleared and none are added.
    TDataSet* dataSet = FGrid->DataActive() ? FGrid->DataLink()->DataSet() : nullptr;
    for (Integer i = 0; dataSet != nullptr && i < dataSet->FieldCount(); ++i) {
      TField* field = dataSet->Fields()->Fields(i);
      if (!field->Visible()) continue;
      TColumn* column = Add();
      // ColumnAdded has already run inside Add by this point, so it can't rely on FStored to
      // recognise a default column. FAddingDefaults tells it instead, and keeps it from deleting
      // the defaults added earlier in this loop.
      column->FStored = false;
      column->SetField(field);
    }
  } catch (...) {
    // The flag and the update count are restored before rethrowing; otherwise later defined
    // columns would no longer replace defaults, and the grid would stay without updates.
    FAddingDefaults = false;
    EndUpdate();
    throw;
  }
  FAddingDefaults = false;
  EndUpdate();
}

// Items join the collection from the base part of their constructor, before the column's own
// parts exist; the grid hears of the new item once its constructor is done (ColumnAdded).
void TDBGridColumns::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  TOwnedCollection::Notify(Item, Action);
  if (Action == cnAdded) FAdding = Item;
  else FGrid->ColumnGoing(Item);
}

// A defined column joining default ones replaces them.
void TDBGridColumns::ColumnAdded(TColumn* Column) {
  // Cleared before EndUpdate below, since Update does nothing while an item is being added.
  FAdding = nullptr;
  // The defaults are gathered first because deleting a column takes it out of the collection and
  // shifts the indexes being walked. Adding a defined D to defaults A, B and C leaves only D.
  std::vector<TColumn*> defaults;
  if (Column->FStored && !FAddingDefaults)
    for (Integer i = 0; i < Count(); ++i)
      if (Items(i) != Column && !Items(i)->FStored) defaults.push_back(Items(i));
  BeginUpdate();
  for (TColumn* column : defaults) delete column;
  EndUpdate();
}

void TDBGridColumns::Update(TCollectionItem*) {
  // The item is ignored: a change to one column lays out the whole grid. While a column is half
  // built the call is skipped, as its title and font can't be read yet.
  if (FAdding == nullptr) FGrid->LayoutChanged();
}
