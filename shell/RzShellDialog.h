#pragma once
// The shell save dialog: a non-visual component that runs the open/save form modally and hands
// back the chosen file. It keeps every setting itself, makes a fresh form for each run, copies
// the settings in before showing it and the results and geometry back when it closes, so the
// next run opens where this one closed. Its geometry can be kept as a 23-byte record in a stream
// or as a binary value in the settings store.
//
//   TRzShellDialog      geometry, title, the run guard, the state record, appearance
//   TRzFileDialog       file settings, events and the run step
//   TRzCustomSaveDialog the save variant (caption "Save As", OK reads "&Save")
//   TRzSaveDialog       the one put on forms: publishes the properties

#include <memory>

#include "platform/classes/Component.h"
#include "platform/controls/Forms.h"
#include "platform/system/Registry.h"
#include "platform/system/Stream.h"
#include "shell/RzShellOpenSaveForm.h"

class TRzShellDialog : public TComponent {
  PUBLISHED_CLASS(TRzShellDialog)
  explicit TRzShellDialog(TComponent* AOwner);

  // True when the form was closed with OK. Raises "<class> already executing" when called while
  // it runs (from one of the running form's handlers, say).
  bool Execute();

  TPosition FormPosition() const { return FFormPosition; }
  void SetFormPosition(TPosition Value) { FFormPosition = Value; }
  Integer FormLeft() const { return FFormLeft; }
  void SetFormLeft(Integer Value) { FFormLeft = Value; }
  Integer FormTop() const { return FFormTop; }
  void SetFormTop(Integer Value) { FFormTop = Value; }
  Integer FormWidth() const { return FFormWidth; }
  void SetFormWidth(Integer Value) { FFormWidth = Value; }
  Integer FormHeight() const { return FFormHeight; }
  void SetFormHeight(Integer Value) { FFormHeight = Value; }
  TWindowState FormWindowState() const { return FWindowState; }
  void SetFormWindowState(TWindowState Value) { FWindowState = Value; }
  String Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }

  // ---- appearance handed to the form's controls
  TColor FrameColor() const { return FFrameColor; }
  void SetFrameColor(TColor Value) { FFrameColor = Value; }
  Rz::TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(Rz::TFrameStyle Value) { FFrameStyle = Value; }
  bool FrameVisible() const { return FFrameVisible; }
  void SetFrameVisible(bool Value) { FFrameVisible = Value; }
  Rz::TFramingPreference FramingPreference() const { return FFramingPreference; }
  void SetFramingPreference(Rz::TFramingPreference Value) { FFramingPreference = Value; }
  TColor ButtonColor() const { return FButtonColor; }
  void SetButtonColor(TColor Value) { FButtonColor = Value; }
  bool ShowButtonGlyphs() const { return FShowButtonGlyphs; }
  void SetShowButtonGlyphs(bool Value) { FShowButtonGlyphs = Value; }
  TColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(TColor Value) { FHighlightColor = Value; }
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value) { FHotTrack = Value; }
  TColor HotTrackColor() const { return FHotTrackColor; }
  void SetHotTrackColor(TColor Value) { FHotTrackColor = Value; }
  Rz::TRzHotTrackColorType HotTrackColorType() const { return FHotTrackColorType; }
  void SetHotTrackColorType(Rz::TRzHotTrackColorType Value) { FHotTrackColorType = Value; }
  Rz::TRzGradientColorStyle ToolBtnGradientColorStyle() const { return FToolBtnGradientColorStyle; }
  void SetToolBtnGradientColorStyle(Rz::TRzGradientColorStyle Value) { FToolBtnGradientColorStyle = Value; }
  TColor ToolBtnSelectionColorStart() const { return FToolBtnSelectionColorStart; }
  void SetToolBtnSelectionColorStart(TColor Value) { FToolBtnSelectionColorStart = Value; }
  TColor ToolBtnSelectionColorStop() const { return FToolBtnSelectionColorStop; }
  void SetToolBtnSelectionColorStop(TColor Value) { FToolBtnSelectionColorStop = Value; }
  TColor ToolBtnSelectionFrameColor() const { return FToolBtnSelectionFrameColor; }
  void SetToolBtnSelectionFrameColor(TColor Value) { FToolBtnSelectionFrameColor = Value; }
  Rz::TRzVisualStyle ToolBtnVisualStyle() const { return FToolBtnVisualStyle; }
  void SetToolBtnVisualStyle(Rz::TRzVisualStyle Value) { FToolBtnVisualStyle = Value; }

  TNotifyEvent OnInitialized;
  TNotifyEvent OnFormShow;
  TNotifyEvent OnFormClose;

  // The state record: left, top, width, height (32-bit), window state, position (a byte each),
  // and what the file dialog adds. Reading past the end raises the stream's read error.
  virtual void ReadStateFromStream(TStream& Stream);
  virtual void WriteStateToStream(TStream& Stream);
  // The record as the binary value ValueName of SubKeyName under BaseKey. Reading a value longer
  // than 128 bytes or of another type raises the registry's invalid-data-type error; a missing
  // value fails with the stream's read error.
  void ReadStateFromRegistry(HKEY BaseKey, const String& SubKeyName, const String& ValueName);
  void WriteStateToRegistry(HKEY BaseKey, const String& SubKeyName, const String& ValueName);

protected:
  virtual void DoInitialized();
  virtual bool DoExecute() = 0;

private:
  TPosition FFormPosition = poScreenCenter;
  Integer FFormLeft = -1;
  Integer FFormTop = -1;
  Integer FFormWidth = -1;
  Integer FFormHeight = -1;
  TWindowState FWindowState = wsNormal;
  String FTitle;
  bool FExecuting = false;
  TColor FFrameColor = clBtnShadow;
  Rz::TFrameStyle FFrameStyle = Rz::fsFlat;
  bool FFrameVisible = false;
  Rz::TFramingPreference FFramingPreference = Rz::fpXPThemes;
  TColor FButtonColor = clBtnFace;
  bool FShowButtonGlyphs = false;
  TColor FHighlightColor = clHighlight;
  bool FHotTrack = false;
  TColor FHotTrackColor = 1350640;  // red 240, green 155, blue 20
  Rz::TRzHotTrackColorType FHotTrackColorType = Rz::htctActual;
  Rz::TRzGradientColorStyle FToolBtnGradientColorStyle = Rz::gcsSystem;
  TColor FToolBtnSelectionColorStart = clBtnFace;
  TColor FToolBtnSelectionColorStop = clBtnShadow;
  TColor FToolBtnSelectionFrameColor = cl3DDkShadow;
  Rz::TRzVisualStyle FToolBtnVisualStyle = Rz::vsWinXP;
};

class TRzFileDialog : public TRzShellDialog {
  PUBLISHED_CLASS(TRzFileDialog)
  explicit TRzFileDialog(TComponent* AOwner);
  ~TRzFileDialog() override;

  // While a form runs, its current name; otherwise the first of Files, or "".
  String FileName();
  // Files becomes just Value, which a running form shows at once.
  void SetFileName(const String& Value);
  // The names accepted at the last close, each with its full path.
  TStrings* Files() const { return FFiles.get(); }
  TStrings* HistoryList() const { return FHistoryList.get(); }
  void SetHistoryList(TStrings* Value) { FHistoryList->Assign(Value); }

  // These setters pass the value on to a running form at once.
  TRzOpenSaveOptions Options() const { return FOptions; }
  void SetOptions(TRzOpenSaveOptions Value);
  String Filter() const { return FFilter; }
  void SetFilter(const String& Value);
  Integer FilterIndex() const;
  void SetFilterIndex(Integer Value);
  Integer FormSplitterPos() const { return FFormSplitterPos; }
  void SetFormSplitterPos(Integer Value);
  String DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
  String InitialDir() const { return FInitialDir; }
  void SetInitialDir(const String& Value) { FInitialDir = Value; }
  NativeInt HelpContext() const { return FHelpContext; }
  void SetHelpContext(NativeInt Value) { FHelpContext = Value; }
  TRzShAddItemEvent OnAddListItem() const { return FOnAddListItem; }
  void SetOnAddListItem(const TRzShAddItemEvent& Value);
  TRzShAddItemEvent OnAddTreeItem() const { return FOnAddTreeItem; }
  void SetOnAddTreeItem(const TRzShAddItemEvent& Value);
  // Only kept: the look-in combo has no such event.
  TRzShAddItemEvent OnAddComboItem() const { return FOnAddComboItem; }
  void SetOnAddComboItem(const TRzShAddItemEvent& Value) { FOnAddComboItem = Value; }

  TNotifyEvent OnFolderChanged;
  TNotifyEvent OnSelectionChanged;
  TNotifyEvent OnTypeChanged;
  TRzFormHelpEvent OnHelp;

  // The form of the run under way; nullptr between runs.
  TRzShellOpenSaveForm* Form() const { return FForm; }

  void ReadStateFromStream(TStream& Stream) override;
  void WriteStateToStream(TStream& Stream) override;

protected:
  virtual TRzShellOpenSaveForm* CreateForm();
  virtual void InitForm(TRzShellOpenSaveForm* Form);
  virtual void ReadFormResults(TRzShellOpenSaveForm* Form);
  bool DoExecute() override;

  // Published as they are: a form file sets them before any form runs.
  TRzShAddItemEvent FOnAddListItem;
  TRzShAddItemEvent FOnAddTreeItem;
  TRzShAddItemEvent FOnAddComboItem;

private:
  std::unique_ptr<TStringList> FHistoryList;
  TRzOpenSaveOptions FOptions;
  String FDefaultExt;
  std::unique_ptr<TStringList> FFiles;
  String FFilter;
  Integer FFilterIndex = 1;
  NativeInt FHelpContext = 0;
  String FInitialDir;
  Integer FFormSplitterPos = -1;
  TRzShellOpenSaveForm* FForm = nullptr;
};

class TRzCustomSaveDialog : public TRzFileDialog {
  PUBLISHED_CLASS(TRzCustomSaveDialog)
  explicit TRzCustomSaveDialog(TComponent* AOwner);

protected:
  void InitForm(TRzShellOpenSaveForm* Form) override;
};

// The save options a new dialog starts with.
inline const TRzOpenSaveOptions kDefaultSaveDialogOptions{osoHideReadOnly, osoAllowTree, osoShowHints,
                                                          osoOleDrag,      osoOleDrop,   osoShowHidden};

class TRzSaveDialog : public TRzCustomSaveDialog {
  PUBLISHED_CLASS(TRzSaveDialog)
  explicit TRzSaveDialog(TComponent* AOwner) : TRzCustomSaveDialog(AOwner) {}
};
