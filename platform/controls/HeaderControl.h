#pragma once
// THeaderControl: a row of titled sections, shown in a display order of their own, which the user
// clicks and sizes by dragging the dividers between them. A list view in report style shows its
// columns through one, so both look and behave alike.
//
// What the user does is told to the parent as header notifications (WM_NOTIFY with an NMHEADER):
// an item click on release over the pressed section, a divider double-click, and a divider drag
// as begin track (a non-zero answer refuses the drag), track, item changing (a non-zero answer
// keeps the old width), item changed and end track. A header on a form gets them back reflected
// (CN_NOTIFY) and turns them into its events; a list view hears its own header's directly.
//
// Sections of style hsOwnerDraw get the button face and then OnDrawSection for their content.
// A control that paints the whole header itself takes over its WindowProc and answers WM_PAINT.

#include "platform/classes/Collection.h"
#include "platform/controls/Controls.h"

class THeaderControl;
class TCustomImageList;

enum : UINT {
  HDN_FIRST = 0u - 300u,
  HDN_ITEMCHANGING = HDN_FIRST - 20,
  HDN_ITEMCHANGED = HDN_FIRST - 21,
  HDN_ITEMCLICK = HDN_FIRST - 22,
  HDN_DIVIDERDBLCLICK = HDN_FIRST - 25,
  HDN_BEGINTRACK = HDN_FIRST - 26,
  HDN_ENDTRACK = HDN_FIRST - 27,
  HDN_TRACK = HDN_FIRST - 28,
};
enum : UINT { HDI_WIDTH = 0x0001 };

// The part of a header item a width change carries.
struct HDITEM {
  UINT mask = 0;
  Integer cxy = 0;
};

// WM_NOTIFY lParam of a header notification: the section index, the mouse button (0 left) and,
// for tracking and changes, the width.
struct NMHEADER {
  NMHDR hdr;
  Integer iItem = -1;
  Integer iButton = 0;
  HDITEM* pitem = nullptr;
};

enum THeaderSectionStyle { hsText, hsOwnerDraw };
enum TSectionTrackState { tsTrackBegin, tsTrackMove, tsTrackEnd };

class THeaderSection : public TCollectionItem {
  PUBLISHED_CLASS(THeaderSection)
  explicit THeaderSection(TCollection* Collection) : TCollectionItem(Collection) {}

  String Text() const { return FText; }
  void SetText(const String& Value);
  // Negative widths are taken as zero; a zero-width section takes no room.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // A picture of the header's Images left of the text; -1 for none.
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  THeaderSectionStyle Style() const { return FStyle; }
  void SetStyle(THeaderSectionStyle Value);
  // Left and right edge in the header's client coordinates, after the sections before it in
  // display order.
  Integer Left() const;
  Integer Right() const { return Left() + FWidth; }
  THeaderControl* HeaderControl() const;

  void Assign(TPersistent* Source) override;

protected:
  String GetDisplayName() override { return FText.empty() ? TCollectionItem::GetDisplayName() : FText; }

private:
  String FText;
  Integer FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
  Integer FImageIndex = -1;
  THeaderSectionStyle FStyle = hsText;
};

class THeaderSections : public TOwnedCollection {
  PUBLISHED_CLASS(THeaderSections)
  explicit THeaderSections(THeaderControl* AOwner);
  THeaderSection* Add() { return static_cast<THeaderSection*>(TCollection::Add()); }
  // EListError outside 0..Count-1.
  THeaderSection* Items(Integer Index) const { return static_cast<THeaderSection*>(TCollection::Items(Index)); }
  THeaderControl* HeaderControl() const;

protected:
  void Update(TCollectionItem* Item) override;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
};

using TSectionNotifyEvent = TMethodEvent<void(THeaderControl* HeaderControl, THeaderSection* Section)>;
using TSectionTrackEvent =
    TMethodEvent<void(THeaderControl* HeaderControl, THeaderSection* Section, Integer Width, TSectionTrackState State)>;
using TDrawSectionEvent =
    TMethodEvent<void(THeaderControl* HeaderControl, THeaderSection* Section, const TRect& Rect, bool Pressed)>;

class THeaderControl : public TCustomControl {
  PUBLISHED_CLASS(THeaderControl)
  explicit THeaderControl(TComponent* AOwner);
  ~THeaderControl() override;

  THeaderSections* Sections() const { return FSections.get(); }
  void SetSections(THeaderSections* Value) { FSections->Assign(Value); }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  // The section under the mouse is drawn in the hot-light colour.
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value);

  // The section indexes in display order, left to right. Setting takes an arrangement of every
  // section's index once; anything else is refused (false) and changes nothing.
  std::vector<Integer> OrderArray() const;
  bool SetOrderArray(const std::vector<Integer>& Order);
  // Section Index's rectangle in client coordinates.
  TRect SectionRect(Integer Index) const;
  // The section under the client x coordinate; nullptr past the last one.
  THeaderSection* SectionAt(Integer X) const;
  // The index of the section whose right divider is under X (grabbing it sizes that section),
  // -1 when none. Left of a divider shared by zero-width sections the visible section is taken,
  // right of it the last hidden one, so a hidden section can be dragged open.
  Integer DividerAt(Integer X) const;

  TSectionNotifyEvent OnSectionClick;
  TSectionNotifyEvent OnSectionResize;
  TSectionTrackEvent OnSectionTrack;
  TDrawSectionEvent OnDrawSection;

  void Dispatch(TMessage& Message) override;

protected:
  friend class THeaderSection;
  friend class THeaderSections;
  void Paint() override;
  void DefaultHandler(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Sends a header notification to the parent; its answer.
  LRESULT NotifyParent(UINT Code, Integer Item, HDITEM* ItemData = nullptr);
  void MouseAt(UINT Msg, Integer X, Integer Y);
  void TrackTo(Integer X);
  void EndTracking();
  void SetHot(Integer Index);
  void DrawSection(TCanvas* Canvas, THeaderSection* Section, const TRect& Rect);

  std::unique_ptr<THeaderSections> FSections;
  // The sections in display order (told of a new one while it is still being made).
  std::vector<TCollectionItem*> FDisplay;
  THeaderSection* Displayed(size_t Position) const { return static_cast<THeaderSection*>(FDisplay[Position]); }
  TCustomImageList* FImages = nullptr;
  bool FHotTrack = false;
  Integer FPressed = -1;   // the section held down by the left button
  bool FPressedOver = false;  // and the pointer is still over it
  Integer FTracking = -1;  // the section whose divider is being dragged
  Integer FTrackOffset = 0;  // the pointer's distance from that divider when grabbed
  Integer FHot = -1;
};
