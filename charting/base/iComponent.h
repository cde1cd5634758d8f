#pragma once
// TiComponent: the root of every visible charting control. Its whole picture is painted by one
// operation, iPaintTo(Canvas), onto any canvas of the control's size: the screen (through the
// window's back buffer, shown in one copy when the paint pass ends), image files, metafiles, the
// printer and the property editor's previews alike.
//
// Repaints are requested, not done: RequestRepaint (RequestFullRepaint when the background
// changed too) repaints at once, or, with AutoFrameRate on, at most UpdateFrameRate times a
// second; a request held back stays pending and is serviced by the next request after the frame
// period, by EndUpdate, or by the repaint scheduler's next tick (iUpdateObject.h). Between
// BeginUpdate and EndUpdate requests only mark the control as pending; one EndUpdate ends any
// number of BeginUpdate calls.
//
// Input reaches virtual hooks that descendants override: iMouseDown/Move/Up and iDoubleClick run
// before the framework's events, the key hooks after them (OnKeyDown, then iKeyDown with the real
// shift state); exceptions raised by key hooks are swallowed.
//
// TiComponent is abstract; the windowed component TiVCLComponent (iVCLComponent.h) supplies the
// lock, the internal timer, transparency, image export, themes and OPC items.

#include <memory>

#include "charting/base/iTypes.h"
#include "charting/base/iUpdateObject.h"
#include "platform/classes/Properties.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Bitmap.h"

class TiComponent : public TCustomControl, public IiUpdateControl {
  PUBLISHED_CLASS(TiComponent)
  explicit TiComponent(TComponent* AOwner);
  ~TiComponent() override;

  // ---- published and public properties -----------------------------------------------------
  // The property file also stores the layout properties (Left, Top, ..., Enabled, Hint).
  bool OptionSaveAllProperties() const { return FOptionSaveAllProperties; }
  void SetOptionSaveAllProperties(bool Value) { FOptionSaveAllProperties = Value; }
  bool AutoFrameRate() const { return FAutoFrameRate; }
  // On: a full repaint request. Off: EndUpdate (which also ends an open update bracket).
  void SetAutoFrameRate(bool Value);
  Integer UpdateFrameRate() const { return FUpdateFrameRate; }
  void SetUpdateFrameRate(Integer Value) { FUpdateFrameRate = Value; }
  TiBevelStyle BorderStyle() const { return FBorderStyle; }
  virtual void SetBorderStyle(TiBevelStyle Value);
  TColor BackGroundColor() const { return FBackGroundColor; }
  virtual void SetBackGroundColor(TColor Value);
  bool CachedDrawing() const { return FCachedDrawing; }
  // Turning it off frees the background cache.
  virtual void SetCachedDrawing(bool Value);
  // The inherited setter, then a full repaint request.
  void SetEnabled(bool Value) override;
  bool HasFocus() const { return FHasFocus; }
  // Set by the OPC bridge while an item's quality is not good.
  bool ErrorActive() const { return FErrorActive; }

  // ---- painting and updates ---------------------------------------------------------------
  // Paints the whole control onto Canvas, origin at the control's top-left corner.
  virtual void iPaintTo(TCanvas* Canvas) = 0;
  virtual TPoint GetCenterPoint();
  virtual void RepaintAll();
  virtual void BeginUpdate();
  virtual void EndUpdate();
  virtual void Lock() = 0;
  virtual void Unlock() = 0;

  // ---- files --------------------------------------------------------------------------------
  // The published properties as a property text file ("File Type = <class>", then one
  // "path = value" line per property); failures raise "Error Saving Properties - <cause>".
  virtual void SavePropertiesToFile(const String& FileName);
  // Applies the file's lines inside an update bracket, which is closed whether or not they all
  // apply; failures raise "Error Loading Properties - <cause>" (lines applied before stay).
  virtual void LoadPropertiesFromFile(const String& FileName);
  // The picture as a BMP file.
  void SaveImageToBitmap(const String& FileName);

  // ---- IiUpdateControl ----------------------------------------------------------------------
  bool GetUpdateActive() override { return FUpdateActive; }
  bool GetNeedsRepaint() override { return FNeedsRepaint; }
  Integer GetUpdateFrameRate() override { return FUpdateFrameRate; }
  double GetLastUpdate() override { return FLastUpdate; }
  void DoUpdate() override { RepaintNow(); }

  // Fired after each buffered paint with the canvas painted on.
  TiPaintEvent OnPaint;
  // Descendants fire it after a property changed through user input.
  TChangePropertyEvent OnChangeProtected;
  // Descendants ask it before a user edit is applied.
  TRequestEditEvent OnRequestEdit;
  // Lets an owner override the design-time answer of GetDesigning.
  TGetDesigningEvent OnGetDesigning;

protected:
  // ---- drawing --------------------------------------------------------------------------------
  // Fills (0, 0, Width, Height) with Color and draws the bevel border; descendants call it
  // first in their iPaintTo.
  virtual void DrawBackGround(TCanvas* Canvas, TColor Color);
  virtual void DrawBevelBorder(TCanvas* Canvas);
  // The framework's paint: PaintBuffered.
  void Paint() override;
  // iPaintTo on the control's canvas with the stock tools a new canvas starts with (an
  // exception's message white on black instead of the picture when it raises), then OnPaint.
  // The canvas draws into the window's back buffer, which reaches the screen whole when the paint
  // pass ends: a bitmap of its own would only add a copy of every frame.
  void PaintBuffered();
  // A new bitmap of the control's size with the picture painted on it.
  std::unique_ptr<TBitmap> PaintToBitmap();
  static void ResetCanvasTools(TCanvas* Canvas);
  // The background cache at the control's size, made when missing.
  TBitmap* GetBackGroundBitmap();
  bool BackGroundChanged() const { return FBackGroundChanged; }

  // ---- repaint requests -------------------------------------------------------------------
  void RepaintNow();
  void ForceRepaint() { RepaintNow(); }
  // ForceRepaint as a notification handler for sub-objects' change events.
  void ForceRepaintEvent(TObject* Sender);
  void RepaintWhenDue();
  void RequestFullRepaint();
  void RequestRepaint();
  // Property setters: store when different, then PropertyChanged(Kind): 0 repaints, 1 repaints
  // fully, anything else does nothing.
  void SetBooleanProperty(bool Value, bool& Field, Integer Kind);
  void SetIntegerProperty(Integer Value, Integer& Field, Integer Kind);
  void SetColorProperty(TColor Value, TColor& Field, Integer Kind);
  void PropertyChanged(Integer Kind);
  void SetErrorActive(bool Value) { SetBooleanProperty(Value, FErrorActive, 1); }

  bool GetLoading() const { return ComponentState().Contains(csLoading); }
  bool GetDesigning();
  // The type kind of the writable published property at the dotted path Name below Instance
  // (Prefix names Instance's own path); tkUnknown when there is none.
  TTypeKind GetPropertyKind(TObject* Instance, const String& Prefix, const String& Name);

  // ---- timer, OPC ---------------------------------------------------------------------------
  virtual bool GetTimerActive() = 0;
  virtual void TimerStart(Integer FirstDelay, Integer Interval) = 0;
  virtual void TimerStop() = 0;
  // Called by a descendant's setter after a property changed: pushes the value to OPC items.
  virtual bool OPCPropertyChange(const String& PropName, const Variant& Value);

  // ---- input hooks --------------------------------------------------------------------------
  virtual void iDoSetFocus();
  // Ends a drag in progress (a left release at 0, 0); exceptions are swallowed.
  virtual void iDoKillFocus();
  virtual void iWantSpecialKey(Word& CharCode, LRESULT& Result);
  virtual void iKeyUp(Word& Key, TShiftState Shift);
  virtual void iKeyDown(Word& Key, TShiftState Shift);
  virtual void iKeyPress(Char& Key);
  virtual void iMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void iMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void iMouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void iDoubleClick();
  // True when the wheel was used.
  virtual bool iMouseWheel(Integer WheelDelta, TShiftState Shift, TPoint MousePos);

  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DblClick() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;

  bool FHasFocus = false;

private:
  // An OPC item sets its owner's error state from the item's quality.
  friend class TiOPCItem;

  bool FUpdateActive = false;
  Integer FUpdateFrameRate = 60;
  double FLastUpdate;
  bool FNeedsRepaint = false;
  std::unique_ptr<TBitmap> FBackGroundBitmap;
  TColor FBackGroundColor = clBtnFace;
  bool FBackGroundChanged = true;
  TiBevelStyle FBorderStyle = ibsNone;
  bool FAutoFrameRate = false;
  bool FCachedDrawing = true;
  bool FOptionSaveAllProperties = false;
  bool FErrorActive = false;
};
