#pragma once
// TiVCLComponent: TiComponent made concrete for the windowing platform, and TiCustomComponent,
// the same with nothing added, which the plot, the check box, the radio group and the layout
// viewer derive from. It adds:
// - a private window with one timer (TimerStart / TimerStop / OnInternalTimer; the plot's
//   hint delays);
// - the lock (a re-entrant critical section, skipped while the control is being destroyed);
// - window messages turned into the input hooks: focus, arrow keys (WM_GETDLGCODE), special
//   keys, the wheel; exceptions raised while handling mouse buttons are swallowed;
// - transparency: the control takes what lies beneath it as its background;
// - painting into a foreign device context and image export (BMP, EMF, JPEG, PNG and bytes),
//   every picture painted by iPaintTo on a canvas of the control's size;
// - themes: named property schemes read from XML files found through the registry;
// - OPC items, each bound to a published property by name, in both directions, and streamed in
//   form files as the property "OPCItems".

#include <memory>
#include <vector>

#include "charting/base/iClasses.h"
#include "charting/base/iComponent.h"
#include "platform/classes/Sync.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PngImage.h"

class TiOPCItem;
class TiOPCItemManager;

class TiVCLComponent : public TiComponent {
  PUBLISHED_CLASS(TiVCLComponent)
  explicit TiVCLComponent(TComponent* AOwner);
  ~TiVCLComponent() override;

  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void Lock() override;
  void Unlock() override;
  // Also captures the background again when transparent.
  void RepaintAll() override;
  void Dispatch(TMessage& Message) override;

  bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool Value);

  // ---- painting and export ----------------------------------------------------------------
  // Paints the control into DC with its top-left corner at (X, Y), clipped to its rectangle,
  // without the background cache; Transparent leaves the background out. Errors are swallowed
  // and the DC's state is restored.
  void iPaintToDC(Integer X, Integer Y, bool Transparent, HDC DC);
  // An enhanced metafile of the control's size (creator "Rorove").
  void SaveImageToMetaFile(const String& FileName);
  // Compression (quality) 1 to 100, else "Compression must be in the range of 1-100" and no file.
  void SaveImageToJPEG(const String& FileName, Integer Compression, bool Progressive);
  // Compression 0 to 9, else "Compression must be in the range of 0-9" and no file.
  void SaveImageToPNG(const String& FileName, Integer Compression);
  // The complete file as a variant byte array 0..size-1.
  Variant GetBytesJPEG(Integer Compression, bool Progressive);
  Variant GetBytesPNG(Integer Compression);
  // A new compressed JPEG image of the picture; the caller owns it.
  std::unique_ptr<TJPEGImage> CreateJPEGImage(Integer Quality, bool Progressive);

  // ---- themes -----------------------------------------------------------------------------
  // Replaces the themes with the vendor file <vendor path><class name>.xml and the user file
  // <user path><class name>User.xml, when they exist.
  void LoadThemes();
  Integer GetThemeCategoryCount() const { return static_cast<Integer>(FThemeCategoryList.size()); }
  String GetThemeCategoryName(Integer CategoryIndex) const;
  Integer GetThemeCategorySchemeCount(Integer CategoryIndex) const;
  String GetThemeCategorySchemeName(Integer CategoryIndex, Integer SchemeIndex) const;
  bool GetThemeCategorySchemeIsUser(Integer CategoryIndex, Integer SchemeIndex) const;
  // Sets the scheme's properties on this control by name (SetPropertyValue).
  void ApplyScheme(Integer CategoryIndex, Integer SchemeIndex);
  // The theme folders from the registry key "SOFTWARE\Rorove\Themes" (values "Rorove Defined
  // Theme Path" and "User Defined Theme Path"), the current user's non-empty values winning over
  // the machine's; a non-empty path ends in the path delimiter.
  static void GetThemePaths(String& VendorPath, String& UserPath);
  // Name = the text before the first "=", trimmed; Value = the text from the second character
  // after it (the " = " separator skipped).
  static void SplitSchemeLine(const String& Line, String& Name, String& Value);
  // Reads a scheme file into the theme categories ("Error Loading Scheme. XML File Malformed"
  // for misplaced end tags; what was read before stays).
  void LoadSchemeXML(TStream& Stream, bool UserSchemes);

  // ---- OPC items ----------------------------------------------------------------------------
  Integer OPCAddItem();
  Integer OPCItemCount() const;
  void OPCRemoveAllItems();
  void OPCDeleteItem(Integer Index);
  void OPCItemActivate(Integer Index);
  void OPCItemDeactivate(Integer Index);
  void OPCItemUpdateResume(Integer Index);
  void OPCItemUpdateSuspend(Integer Index);
  void OPCItemLoaded(Integer Index);
  TiOPCItem* GetOPCItem(Integer Index) const;
  TiOPCItemManager* OPCItemManager() const { return FOPCItemManager.get(); }
  void SetOPCItemData(Integer Index, const Variant& Value);
  Variant GetOPCItemData(Integer Index) const;
  void SetOPCItemComputerName(Integer Index, const String& Value);
  String GetOPCItemComputerName(Integer Index) const;
  void SetOPCItemServerName(Integer Index, const String& Value);
  String GetOPCItemServerName(Integer Index) const;
  void SetOPCItemItemName(Integer Index, const String& Value);
  String GetOPCItemItemName(Integer Index) const;
  void SetOPCItemPropertyName(Integer Index, const String& Value);
  String GetOPCItemPropertyName(Integer Index) const;
  void SetOPCItemAutoConnect(Integer Index, bool Value);
  bool GetOPCItemAutoConnect(Integer Index) const;
  void SetOPCItemUpdateRate(Integer Index, Integer Value);
  Integer GetOPCItemUpdateRate(Integer Index) const;
  Word GetOPCItemQuality(Integer Index) const;
  TDateTime GetOPCItemTimeStamp(Integer Index) const;

  // Fired on each tick of the internal timer.
  TNotifyEvent OnInternalTimer;
  // A value from an OPC item was applied (Index = the item's index).
  TIndexObjectEvent OnNewOPCData;
  // A value from an OPC item before it is applied; the handler may change it.
  TBeforeOPCNewDataEvent OnBeforeNewOPCData;

protected:
  // ---- internal timer -----------------------------------------------------------------------
  bool GetTimerActive() override { return FTimerID != 0; }
  // Ignored while running. FirstDelay 0: ticks every Interval (none for Interval 0); otherwise
  // first after FirstDelay, then every Interval.
  void TimerStart(Integer FirstDelay, Integer Interval) override;
  void TimerStop() override;

  // Pushes Value to the active items bound to PropName, unless the change came from OPC.
  bool OPCPropertyChange(const String& PropName, const Variant& Value) override;
  // A descendant returns true when it consumed an incoming OPC value itself.
  virtual bool OPCNewDataHook(const String& PropertyName, Variant& Data);

  // Transparent: the captured background instead of the fill.
  void DrawBackGround(TCanvas* Canvas, TColor Color) override;
  void RequestTransparentCapture();
  void CaptureTransparentBackground();

  void CreateWnd() override;
  void DefineProperties(TFiler* Filer) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;

  bool FNeedsTransparentCapture = false;

private:
  void InternalWndProc(TMessage& Message);
  void DoOPCNewData(TObject* Item);
  // The picture painted on a bitmap, its canvas locked while used.
  std::unique_ptr<TBitmap> PaintExportBitmap();
  std::unique_ptr<TJPEGImage> MakeJPEG(Integer Quality, bool Progressive, TJPEGPerformance Performance);
  std::unique_ptr<TPngImage> MakePNG(Integer Compression);
  static void CheckJPEGCompression(Integer Compression);
  static void CheckPNGCompression(Integer Compression);

  struct TiThemeScheme {
    String Name;
    std::unique_ptr<TStringList> Lines;  // a TiUserSchemeList or a TiRoroveSchemeList
  };
  struct TiThemeCategory {
    String Name;
    std::vector<TiThemeScheme> Schemes;
  };
  const TiThemeScheme& Scheme(Integer CategoryIndex, Integer SchemeIndex) const;
  const TiThemeCategory& Category(Integer CategoryIndex) const;

  HWND FWindowHandle = nullptr;
  bool FPaintDCTransparent = false;
  std::unique_ptr<TBitmap> FTransparentBitmap;
  TCriticalSection FDataCriticalSection;
  bool FTransparent = false;
  std::unique_ptr<TiOPCItemManager> FOPCItemManager;
  bool FOPCIncomingActive = false;
  UINT_PTR FTimerID = 0;
  bool FTimerFirstMessage = false;
  Integer FTimerInterval = 0;
  std::vector<TiThemeCategory> FThemeCategoryList;
};

class TiCustomComponent : public TiVCLComponent {
  PUBLISHED_CLASS(TiCustomComponent)
  explicit TiCustomComponent(TComponent* AOwner) : TiVCLComponent(AOwner) {}
};
