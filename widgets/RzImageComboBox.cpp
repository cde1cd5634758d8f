/*
 * Runs a combo box whose rows carry item objects in the object slots of its string list, with a
 * caption, image, overlay and indent. Before the combo draws a row itself or returns its text,
 * GetItemData lets a handler fill the item in, so the contents can be supplied as late as that.
 * Delete raises FFreeObjOnDelete, under which DoDeleteItem frees the item after its event; the
 * destructor empties the slots and frees the objects itself. Font and image list together
 * determine the row height in FontChanged.
 */
#include "widgets/RzImageComboBox.h"

#include <algorithm>

#include "platform/classes/Application.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/StringUtils.h"

namespace Rz {

// An item without an owner changes silently; otherwise the whole combo is invalidated, not just
// the item's row.
void TRzImageComboBoxItem::Changed() {
  if (FOwner != nullptr) FOwner->Invalidate();
}

void TRzImageComboBoxItem::SetIndentLevel(Integer Value) {
  FIndentLevel = Value;
  Changed();
}

void TRzImageComboBoxItem::SetImageIndex(Integer Value) {
  FImageIndex = Value;
  Changed();
}

void TRzImageComboBoxItem::SetOverlayIndex(Integer Value) {
  FOverlayIndex = Value;
  Changed();
}

// Only a new caption repaints: an owner that names its items each time they are asked for (and a
// control dump asks after every paint) would otherwise never let the combo rest.
void TRzImageComboBoxItem::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Changed();
}

const TClassInfo& TRzCustomImageComboBox::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TRzCustomImageComboBox, TRzCustomComboBox>(u"TRzCustomImageComboBox").Build();
  return info;
}

TRzCustomImageComboBox::TRzCustomImageComboBox(TComponent* AOwner) : TRzCustomComboBox(AOwner) {
  FShowFocus = false;
  // Fixed owner drawing gives the rows one common height, the one FontChanged sets.
  SetStyle(csOwnerDrawFixed);
  Perform(CB_SETEXTENDEDUI, 1);
}

// The items go with the combo, each told of first so that its data can be freed; not while the
// owner is being torn down (it marks what it owns as destroying before freeing it), as the
// handler may belong to what is already gone.
TRzCustomImageComboBox::~TRzCustomImageComboBox() {
  const bool tell = !ComponentState().Contains(csDestroying);
  for (Integer i = 0; i < Count(); ++i) {
    TObject* object = Items()->Objects(i);
    // The slot is emptied before the handler runs and the object is freed, so the list is not left
    // pointing at a dead object. The delete below stands outside the type test, so objects of
    // other types go too.
    Items()->SetObjects(i, nullptr);
    if (auto* item = dynamic_cast<TRzImageComboBoxItem*>(object); tell && item != nullptr) {
      try {
        OnDeleteImageComboBoxItem(this, item);
      } catch (...) {
        // A destructor cannot pass it on; the remaining items still go.
        if (Application != nullptr) Application->HandleException(this);
      }
    }
    delete object;
  }
}

// The image list is not owned: the free notification moves from the old list to the new one, so
// that Notification can drop the pointer when the list is freed.
void TRzCustomImageComboBox::SetImages(TCustomImageList* Value) {
  if (FImages != nullptr) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value != nullptr) Value->FreeNotification(this);
  Invalidate();
  // Other images may need another row height. During loading this waits for Loaded, which calls
  // FontChanged itself.
  if (!ComponentState().Contains(csLoading)) FontChanged();
}

void TRzCustomImageComboBox::SetItemIndent(Integer Value) {
  if (Value == FItemIndent) return;
  FItemIndent = Value;
  Invalidate();
}

void TRzCustomImageComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  TRzCustomComboBox::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    FImages = nullptr;
    Invalidate();
  }
}

void TRzCustomImageComboBox::Loaded() {
  TRzCustomComboBox::Loaded();
  FontChanged();
}

// ---- items ----------------------------------------------------------------------------------

TRzImageComboBoxItem* TRzCustomImageComboBox::AddItem(const String& Caption, Integer ImageIndex, Integer IndentLevel) {
  auto* item = new TRzImageComboBoxItem(this);
  // The fields are set directly, not through the setters, as an item that is not yet in the list
  // needs no repaint.
  item->FCaption = Caption;
  item->FImageIndex = ImageIndex;
  item->FIndentLevel = IndentLevel;
  try {
    item->FIndex = Items()->AddObject(Caption, item);
  } catch (...) {
    // The list has not taken the item over when adding fails, so it is freed here.
    delete item;
    throw;
  }
  return item;
}

// Returns null for a row without an object, which callers must check, and throws for an object of
// another type.
TRzImageComboBoxItem* TRzCustomImageComboBox::ImageComboItem(Integer Index) {
  TObject* object = Items()->Objects(Index);
  if (object == nullptr) return nullptr;
  auto* item = dynamic_cast<TRzImageComboBoxItem*>(object);
  if (item == nullptr) throw EInvalidCast(u"Invalid class typecast");
  return item;
}

// The flag is up only during this call: DoDeleteItem frees the item while it is set and otherwise
// just raises the event. It must come down on failure too, or a later removal would free an object
// meant to be kept.
void TRzCustomImageComboBox::Delete(Integer Index) {
  FFreeObjOnDelete = true;
  try {
    Items()->Delete(Index);
  } catch (...) {
    FFreeObjOnDelete = false;
    throw;
  }
  FFreeObjOnDelete = false;
}

void TRzCustomImageComboBox::ClearItems() {
  ItemsBeginUpdate();
  try {
    // Backwards, so that the rows still to be deleted keep their indexes: three rows go as 2, 1,
    // 0.
    for (Integer i = Count() - 1; i >= 0; --i) Delete(i);
  } catch (...) {
    ItemsEndUpdate();
    throw;
  }
  ItemsEndUpdate();
}

// Ignores case and takes the first match. A row without an item counts as having an empty caption.
// GetItemData is not called, so a caption the owner has yet to fill in is not found.
Integer TRzCustomImageComboBox::IndexOf(const String& S) {
  for (Integer i = 0; i < Count(); ++i) {
    const TRzImageComboBoxItem* item = ImageComboItem(i);
    if (AnsiCompareText(item != nullptr ? item->Caption() : String(), S) == 0) return i;
  }
  return -1;
}

// Compares pointers only, so Item is not dereferenced; null finds the first row without an object.
Integer TRzCustomImageComboBox::IndexOfItem(TRzImageComboBoxItem* Item) {
  for (Integer i = 0; i < Count(); ++i)
    if (Items()->Objects(i) == Item) return i;
  return -1;
}

Integer TRzCustomImageComboBox::IndexOfData(void* Data) {
  for (Integer i = 0; i < Count(); ++i) {
    const TRzImageComboBoxItem* item = ImageComboItem(i);
    if (item != nullptr && item->Data() == Data) return i;
  }
  return -1;
}

// Item must be a TObject pointer passed as void*, as the cast back relies on it. The event comes
// before the delete, so the handler can still read the item.
void TRzCustomImageComboBox::DoDeleteItem(void* Item) {
  auto* item = dynamic_cast<TRzImageComboBoxItem*>(static_cast<TObject*>(Item));
  if (item == nullptr) return;
  OnDeleteImageComboBoxItem(this, item);
  if (FFreeObjOnDelete) delete item;
}

void TRzCustomImageComboBox::GetItemData(TRzImageComboBoxItem* Item) { OnGetItemData(this, Item); }

// ---- drawing and size -----------------------------------------------------------------------

// The image at the item's indent (none in the edit part), then the caption on a highlight just
// as wide as its text when selected.
void TRzCustomImageComboBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  // A handler replaces all the drawing below, including the GetItemData call.
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  TRzImageComboBoxItem* item = ImageComboItem(Index);
  if (item == nullptr) return;
  GetItemData(item);
  const Integer indent = State.Contains(odComboBoxEdit) ? 0 : item->IndentLevel();
  TCanvas* canvas = Canvas();
  const TColor fill = UsingSystemStyle() ? Color() : ActiveStyleColor(scComboBox);
  canvas->Brush()->SetColor(fill);
  canvas->FillRect(Rect);
  // With FItemIndent 12, an item at level 2 in a row starting at 0 has its image at 0 + 2 + 24 =
  // 26.
  const Integer left = Rect.Left + 2 + FItemIndent * indent;
  if (FImages != nullptr) {
    const TColor background = FImages->BkColor();
    // The image list blends its pictures with its own background colour, so it takes the row's
    // fill for the drawing and gets its old colour back, also on an exception.
    FImages->SetBkColor(fill);
    try {
      const Integer y = (Rect.Top + Rect.Bottom - FImages->Height()) / 2;
      if (item->OverlayIndex() >= 0)
        FImages->DrawOverlay(canvas, left, y, item->ImageIndex(), item->OverlayIndex(), Enabled());
      else
        FImages->Draw(canvas, left, y, item->ImageIndex(), Enabled());
    } catch (...) {
      FImages->SetBkColor(background);
      throw;
    }
    FImages->SetBkColor(background);
  }
  // Set after the row is filled, so only the TextRect below paints with it; a selected item with
  // an empty caption shows no highlight.
  if (State.Contains(odSelected)) canvas->Brush()->SetColor(clHighlight);
  const String caption = item->Caption();
  if (caption.empty()) return;
  TRect text;
  // Continuing the example, 16-pixel images give 26 + 16 + 4 - 1 = 45, and the text itself starts
  // one pixel further in, at 46.
  text.Left = left + (FImages != nullptr ? FImages->Width() + 4 : 4) - 1;
  text.Top = Rect.Top;
  text.Right = text.Left + canvas->TextWidth(caption) + 3;
  text.Bottom = Rect.Bottom - 1;
  const bool selected = State.Contains(odSelected);
  if (UsingSystemStyle())
    canvas->Font()->SetColor(!Enabled() ? clBtnShadow : selected ? clHighlightText : Font()->Color());
  else  // the style's item colours, as it filled the item with its own colour
    canvas->Font()->SetColor(ActiveStyleFontColor(!Enabled() ? sfComboBoxItemDisabled
                                                  : selected  ? sfComboBoxItemSelected
                                                              : sfComboBoxItemNormal));
  canvas->TextRect(text, text.Left + 1, text.Top + 1, caption);
}

void TRzCustomImageComboBox::FontChanged() {
  // The flag turns away a call that arrives while SetItemHeight is still running.
  if (!FAutoSizeHeight || FInFontChanged) return;
  FInFontChanged = true;
  HDC dc = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(dc, Font()->Handle());
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  // A 16-pixel font gives rows of 20; images 24 high raise that to 24.
  Integer height = std::abs(metrics.tmHeight) + 4;
  if (FImages != nullptr) height = std::max(height, FImages->Height());
  try {
    SetItemHeight(height);
  } catch (...) {
    FInFontChanged = false;
    throw;
  }
  FInFontChanged = false;
}

// A row's text is its item's caption, filled in by the owner when first asked for (a dump of the
// rows, a search by text) just as when it is first drawn.
bool TRzCustomImageComboBox::AnswerItemText(TMessage& Message) {
  const auto index = static_cast<Integer>(Message.WParam);
  // False hands the message on to the base class, here and for a row without an item.
  if (index < 0 || index >= Count()) return false;
  auto* item = dynamic_cast<TRzImageComboBoxItem*>(Items()->Objects(index));
  if (item == nullptr) return false;
  GetItemData(item);
  const String caption = item->Caption();
  if (Message.Msg == CB_GETLBTEXT) {
    auto* buffer = reinterpret_cast<Char*>(Message.LParam);
    // The buffer needs room for the caption and its terminator, while the length reported below
    // leaves the terminator out.
    std::copy(caption.begin(), caption.end(), buffer);
    buffer[caption.size()] = u'\0';
  }
  Message.Result = static_cast<LRESULT>(caption.size());
  return true;
}

void TRzCustomImageComboBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
      if (AnswerItemText(Message)) return;
      break;
    case WM_SETFONT:
    case CM_FONTCHANGED:
      FontChanged();
      break;
    case WM_ERASEBKGND: {
      auto* form = dynamic_cast<TCustomForm*>(Owner());
      HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(form != nullptr ? form->Color() : clWindow)));
      FillRect(reinterpret_cast<HDC>(Message.WParam), ClientRect(), brush);
      DeleteObject(brush);
      // A nonzero result tells the system that the background is erased; the base class does not
      // see the message.
      Message.Result = 1;
      return;
    }
    default:
      break;
  }
  TRzCustomComboBox::Dispatch(Message);
}

}  // namespace Rz
