/*
 * Declares the toolbar and the button type it is built from. The toolbar owns its buttons through
 * FButtonList and reaches them by name through plain pointers into that list. Visibility and the
 * active modes are not stored in the toolbar: the Show properties and the Active queries read them
 * from the buttons. A click travels from a button's OnClick through a private Click method to the
 * public DoButtonClick method of the same action, so mouse and code share one path.
 */
#pragma once
// TiPlotToolBar: one fixed row of fourteen image buttons and five spacers placed around the data
// view. Each button runs one plot-wide action (tracking, axis mode, zoom, interaction mode,
// editor, clipboard, save, print, preview) between the plot's before- and after-events. Toolbar
// 0's Select and Zoom Box buttons are the plot's interaction mode; the Cursor button shows the
// data cursors. Drawing in iPlotToolBarDraw.cpp.

#include <memory>
#include <vector>

#include "charting/plot/iPlotObject.h"
#include "platform/graphics/ImageList.h"

// Declared ahead because each button keeps a pointer back to its toolbar.
class TiPlotToolBar;

// A spacer takes ten pixels in the row, paints nothing and gives no hint.
enum TiPlotToolBarButtonStyle { iptbbsButton, iptbbsSpacer };

// One cell of the row, either a button or a gap. It adds picture, hint and hover state to
// TiPlotButton; the toolbar sets these up and tells it where to draw. The setters here only store
// their value and cause no repaint, so the caller must ask for one.
class TiPlotToolBarButton : public TiPlotButton {
public:
  using TiPlotButton::TiPlotButton;

  TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(TCustomImageList* Value) { FImageList = Value; }
  Integer ImageIndex() const { return FImageIndex; }
  // Setting -1 makes the next Draw load the picture again from ImageName. A new name alone does
  // not replace a picture already loaded.
  void SetImageIndex(Integer Value) { FImageIndex = Value; }
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  TiPlotToolBarButtonStyle Style() const { return FStyle; }
  void SetStyle(TiPlotToolBarButtonStyle Value) { FStyle = Value; }
  const String& ImageName() const { return FImageName; }
  void SetImageName(const String& Value) { FImageName = Value; }
  TiPlotToolBar* ToolBar() const { return FToolBar; }
  void SetToolBar(TiPlotToolBar* Value) { FToolBar = Value; }
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value) { FFlat = Value; }
  bool MouseOver() const { return FMouseOver; }

  void Draw(TCanvas* Canvas, TColor BackGroundColor) override;
  void iMouseMove(TiHintData& HintData, TShiftState Shift, Integer X, Integer Y, Integer ScreenX, Integer ScreenY,
                  bool DblClickActive) override;
  // Fills HintData with the text and a box placed just under the button.
  void DoMouseHint(const TiPlotMouseData& MouseData, TiHintData& HintData) override;
  void DoMouseNotOver() override;

private:
  // Edges for the flat look: lowered while pressed, raised under the mouse. Both call DrawEdge
  // with the two colours swapped.
  void DrawLoweredEdge(TCanvas* Canvas);
  void DrawRaisedEdge(TCanvas* Canvas);
  void DrawEdge(TCanvas* Canvas, TColor TopLeft, TColor BottomRight);

  String FHint;
  TiPlotToolBarButtonStyle FStyle = iptbbsButton;
  // Belongs to the toolbar and is shared by its buttons; null for a spacer.
  TCustomImageList* FImageList = nullptr;
  // Position in the shared list, valid only until that list is cleared.
  Integer FImageIndex = -1;
  String FImageName;
  bool FFlat = false;
  // Set by a mouse move and cleared by DoMouseNotOver; it affects only the flat look.
  bool FMouseOver = false;
  // Not owned. DoMouseHint allows for null and then skips the plot's hint event.
  TiPlotToolBar* FToolBar = nullptr;
};

// The toolbar is itself a layout object of the plot, while its buttons are placed by its own Draw.
// The constructor creates the full row; afterwards buttons are only shown or hidden, not added or
// removed.
class TiPlotToolBar : public TiPlotLayoutObject {
  PUBLISHED_CLASS(TiPlotToolBar)
  TiPlotToolBar(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotToolBar() override;

  // ---- published ----------------------------------------------------------------------------
  bool ShowResumeButton() const { return FResumeButton->Visible(); }
  void SetShowResumeButton(bool Value) { FResumeButton->SetVisible(Value); }
  bool ShowPauseButton() const { return FPauseButton->Visible(); }
  void SetShowPauseButton(bool Value) { FPauseButton->SetVisible(Value); }
  // The Scroll button answers for both axis-mode buttons, which is right only as long as both are
  // switched through the setter.
  bool ShowAxesModeButtons() const { return FAxesModeScrollButton->Visible(); }
  void SetShowAxesModeButtons(bool Value);
  // Zoom In answers here for Zoom Out as well.
  bool ShowZoomInOutButtons() const { return FZoomInButton->Visible(); }
  void SetShowZoomInOutButtons(bool Value);
  bool ShowSelectButton() const { return FSelectButton->Visible(); }
  void SetShowSelectButton(bool Value) { FSelectButton->SetVisible(Value); }
  bool ShowZoomBoxButton() const { return FZoomBoxButton->Visible(); }
  void SetShowZoomBoxButton(bool Value) { FZoomBoxButton->SetVisible(Value); }
  bool ShowCursorButton() const { return FCursorButton->Visible(); }
  void SetShowCursorButton(bool Value) { FCursorButton->SetVisible(Value); }
  bool ShowEditButton() const { return FEditButton->Visible(); }
  void SetShowEditButton(bool Value) { FEditButton->SetVisible(Value); }
  bool ShowCopyButton() const { return FCopyButton->Visible(); }
  void SetShowCopyButton(bool Value) { FCopyButton->SetVisible(Value); }
  bool ShowSaveButton() const { return FSaveButton->Visible(); }
  void SetShowSaveButton(bool Value) { FSaveButton->SetVisible(Value); }
  bool ShowPrintButton() const { return FPrintButton->Visible(); }
  void SetShowPrintButton(bool Value) { FPrintButton->SetVisible(Value); }
  bool ShowPreviewButton() const { return FPreviewButton->Visible(); }
  void SetShowPreviewButton(bool Value) { FPreviewButton->SetVisible(Value); }
  // At least 1: a smaller value (or not a number) is stored as 1.
  double ZoomInOutFactor() const { return FZoomInOutFactor; }
  void SetZoomInOutFactor(double Value);
  bool FlatBorder() const { return FFlatBorder; }
  // A flat border leaves out the bevel around the bar; the buttons have their own flag.
  void SetFlatBorder(bool Value) { SetBooleanProperty(Value, FFlatBorder, &TiPlotObject::DoChange); }
  bool FlatButtons() const { return FFlatButtons; }
  void SetFlatButtons(bool Value);
  bool SmallButtons() const { return FSmallButtons; }
  void SetSmallButtons(bool Value);

  // ---- public -------------------------------------------------------------------------------
  bool ZoomBoxActive() const { return FZoomBoxButton->Down(); }
  bool CursorActive() const { return FCursorButton->Down(); }
  bool SelectActive() const { return FSelectButton->Down(); }
  // Every button and spacer in row order.
  const std::vector<std::unique_ptr<TiPlotToolBarButton>>& Buttons() const { return FButtonList; }
  // The button stays owned by the toolbar; the pointer must not be deleted or kept beyond the
  // toolbar's life.
  TiPlotToolBarButton* Button(TiPlotToolBarButtonType Type) const;
  TCustomImageList* ImageList() const { return FImageList.get(); }

  // Each performs what a click on its button performs, events included.
  void DoButtonClickResume();
  void DoButtonClickPause();
  void DoButtonClickScrollAxesMode();
  void DoButtonClickZoomAxesMode();
  // Select, Zoom Box and Cursor toggle: a second call undoes the first. To reach a given state,
  // compare it with the matching Active query before calling.
  void DoButtonClickSelect();
  void DoButtonClickZoomBox();
  void DoButtonClickZoomOut();
  void DoButtonClickZoomIn();
  void DoButtonClickCursor();
  void DoButtonClickEdit();
  void DoButtonClickCopy();
  void DoButtonClickSave();
  void DoButtonClickPrint();
  void DoButtonClickPreview();
  // What the plot's SetSelectActive calls to bring toolbar 0 to a state.
  void ClickSelectButton() { DoButtonClickSelect(); }
  // The Cursor button up (the data cursors hide); no toolbar event.
  void TurnOffCursor() { FCursorButton->SetDown(false); }

  // ---- plot-object contract -------------------------------------------------------------------
  Integer GetRequiredWidth(TCanvas* Canvas) override;
  void Draw(TCanvas* Canvas, TColor BackGroundColor) override;
  TiPlotObject* GetMouseOverObject(Integer X, Integer Y) override;
  void PreparePopupMenu(TPopupMenu* PopupMenu) override;
  void NotificationSetFocus(TObject* Sender) override;

private:
  // For use by the constructor only in practice, since the name tables and the Button lookup list
  // a fixed set.
  TiPlotToolBarButton* AddButton(const String& Hint, const String& ImageName, Integer GroupIndex,
                                 void (TiPlotToolBar::*Click)(TObject*));
  TiPlotToolBarButton* AddSpacer();
  // The click protocol: before-event (Cancel stops), the action, the after-event unless Edit.
  template <class F>
  void RunAction(TiPlotToolBarButtonType Type, F Action);
  void LoadImageNames(bool Small);
  // Draw calls this and UpdateTrackingButtons before it places the row, because both depend on
  // state that can change between two paints.
  void UpdateSpacers();
  void UpdateTrackingButtons();
  // Takes two amounts because linear and other scales are zoomed in different units.
  void ZoomAllAxes(double LinearFactor, double LogExponent);
  template <class F>
  void ForEachAxis(F Apply);

  void DoButtonGroupClick(TObject* Sender);
  // Lets a button that needs repainting trigger an immediate repaint through the toolbar.
  void DoButtonInvalidate(TObject*) { DoInvalidateNow(); }
  void DoCursorDownChange(TObject*);
  void DoSelectDownChange(TObject*);
  void DoZoomBoxDownChange(TObject*) {}
  // Mouse clicks on each button.
  void ResumeClick(TObject*) { DoButtonClickResume(); }
  void PauseClick(TObject*) { DoButtonClickPause(); }
  void ScrollAxesModeClick(TObject*) { DoButtonClickScrollAxesMode(); }
  void ZoomAxesModeClick(TObject*) { DoButtonClickZoomAxesMode(); }
  void ZoomOutClick(TObject*) { DoButtonClickZoomOut(); }
  void ZoomInClick(TObject*) { DoButtonClickZoomIn(); }
  void SelectClick(TObject*) { DoButtonClickSelect(); }
  void ZoomBoxClick(TObject*) { DoButtonClickZoomBox(); }
  void CursorClick(TObject*) { DoButtonClickCursor(); }
  void EditClick(TObject*) { DoButtonClickEdit(); }
  void CopyClick(TObject*) { DoButtonClickCopy(); }
  void SaveClick(TObject*) { DoButtonClickSave(); }
  void PrintClick(TObject*) { DoButtonClickPrint(); }
  void PreviewClick(TObject*) { DoButtonClickPreview(); }

  // Owns buttons and spacers in row order; the order decides both the layout and which one is hit
  // first by the mouse.
  std::vector<std::unique_ptr<TiPlotToolBarButton>> FButtonList;
  // Holds pictures of one size at a time, 24 pixels or 16 with small buttons, filled as buttons
  // are first drawn.
  std::unique_ptr<TCustomImageList> FImageList;
  // Plain pointers into FButtonList, without initial values: they are usable only once the
  // constructor has assigned them.
  TiPlotToolBarButton *FResumeButton, *FPauseButton, *FResumePauseSpacer, *FAxesModeScrollButton,
      *FAxesModeZoomButton, *FAxesModeSpacer, *FZoomOutButton, *FZoomInButton, *FZoomInOutSpacer, *FSelectButton,
      *FZoomBoxButton, *FCursorButton, *FZoomBoxCursorSpacer, *FEditButton, *FEditSpacer, *FCopyButton,
      *FSaveButton, *FPrintButton, *FPreviewButton;
  // Zooming out multiplies by this and zooming in by its reciprocal, so on linear axes one undoes
  // the other. Staying at 1 or above also keeps the division away from zero.
  double FZoomInOutFactor = 2.0;
  bool FFlatButtons = false;
  bool FSmallButtons = false;
  bool FFlatBorder = false;
};
