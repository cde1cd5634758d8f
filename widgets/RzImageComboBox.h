#pragma once
// TRzCustomImageComboBox: an owner-drawn combo box whose items are TRzImageComboBoxItem objects,
// each showing an image of the combo's image list (with an optional overlay) and a caption,
// indented in the list by its level. A base for combos that fill their own items (the shell's
// look-in box); nothing publishes it directly.

#include "platform/graphics/ImageList.h"
#include "widgets/RzComboBox.h"

namespace Rz {

class TRzCustomImageComboBox;

class TRzImageComboBoxItem : public TObject {
public:
  explicit TRzImageComboBoxItem(TRzCustomImageComboBox* AOwner) : FOwner(AOwner) {}

  // The index the item got when it was added.
  Integer Index() const { return FIndex; }
  // Writing these repaints the combo.
  Integer IndentLevel() const { return FIndentLevel; }
  void SetIndentLevel(Integer Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  // -1: none.
  Integer OverlayIndex() const { return FOverlayIndex; }
  void SetOverlayIndex(Integer Value);
  String Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  // Free for the owner.
  void* Data() const { return FData; }
  void SetData(void* Value) { FData = Value; }
  NativeInt Tag() const { return FTag; }
  void SetTag(NativeInt Value) { FTag = Value; }

private:
  friend class TRzCustomImageComboBox;
  void Changed();

  TRzCustomImageComboBox* FOwner;
  Integer FIndex = 0;
  Integer FIndentLevel = 0;
  Integer FImageIndex = 0;
  Integer FOverlayIndex = -1;
  String FCaption;
  NativeInt FTag = 0;
  void* FData = nullptr;
};

using TRzDeleteImageComboBoxItemEvent = TMethodEvent<void(TObject* Sender, TRzImageComboBoxItem* Item)>;
using TRzImageComboBoxGetItemDataEvent = TMethodEvent<void(TObject* Sender, TRzImageComboBoxItem* Item)>;

class TRzCustomImageComboBox : public TRzCustomComboBox {
  PUBLISHED_CLASS(TRzCustomImageComboBox)
  explicit TRzCustomImageComboBox(TComponent* AOwner);
  ~TRzCustomImageComboBox() override;

  // The item height follows the font and the images.
  bool AutoSizeHeight() const { return FAutoSizeHeight; }
  void SetAutoSizeHeight(bool Value) { FAutoSizeHeight = Value; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  // Pixels per indent level in the list.
  Integer ItemIndent() const { return FItemIndent; }
  void SetItemIndent(Integer Value);

  // A new item owned by the combo, shown with Caption.
  virtual TRzImageComboBoxItem* AddItem(const String& Caption, Integer ImageIndex, Integer IndentLevel);
  // Item Index's object; nullptr without one, EInvalidCast for an object of another class.
  TRzImageComboBoxItem* ImageComboItem(Integer Index);
  void ItemsBeginUpdate() { Items()->BeginUpdate(); }
  void ItemsEndUpdate() { Items()->EndUpdate(); }
  // These free the items they remove.
  void Delete(Integer Index) override;
  void ClearItems() override;
  // By caption, without regard to case.
  Integer IndexOf(const String& S) override;
  Integer IndexOfItem(TRzImageComboBoxItem* Item);
  Integer IndexOfData(void* Data);

  // Before an item is freed (the combo frees it when it deletes the item itself).
  TRzDeleteImageComboBoxItemEvent OnDeleteImageComboBoxItem;
  // Before an item is drawn: the owner may fill it in.
  TRzImageComboBoxGetItemDataEvent OnGetItemData;

  void Dispatch(TMessage& Message) override;

protected:
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  void DoDeleteItem(void* Item) override;
  virtual void GetItemData(TRzImageComboBoxItem* Item);
  // The item height from the font and the images.
  virtual void FontChanged();
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool AnswerItemText(TMessage& Message);
  bool FAutoSizeHeight = true;
  TCustomImageList* FImages = nullptr;
  Integer FItemIndent = 12;
  bool FInFontChanged = false;
  bool FFreeObjOnDelete = false;  // the combo deletes an item itself
};

}  // namespace Rz
