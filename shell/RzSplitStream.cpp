// The splitter in form files: its published properties, the extra values it stores itself (the
// bar, the closed hot spot, which pane holds which control) and the step after loading that puts
// the controls into their panes.

#include <algorithm>

#include "platform/classes/Filer.h"
#include "platform/controls/Forms.h"
#include "shell/RzSplit.h"
#include "widgets/RzOldProps.h"

namespace Rz {

namespace {

// The initialiser runs once, during this file's static initialisation, and registers the names by
// which form files spell these enum values. The bool itself carries no information; it only gives
// the registration something to initialise.
const bool kEnumNames = [] {
  RegisterEnum<TOrientation>({u"orHorizontal", u"orVertical"});
  RegisterEnum<TSelectedPane>({u"spUpperLeft", u"spLowerRight"});
  RegisterEnum<TFixedPane>({u"fpUpperLeft", u"fpLowerRight"});
  RegisterEnum<TSplitterStyle>({u"ssStandard", u"ssGroove", u"ssBump", u"ssGroupBar"});
  RegisterEnum<THotSpotDirection>({u"hsdMin", u"hsdMax", u"hsdBoth"});
  RegisterEnum<TRzGroupBarGradientPath>({u"gpTopToBottom", u"gpBottomToTop"});
  return true;
}();

// Indexed like FPanes and FPanesControlList, so the order must match theirs. The strings are part
// of the form file format: under another name, the lists in saved forms would no longer be found.
const char16_t* const kPaneListNames[2] = {u"UpperLeftControls", u"LowerRightControls"};

}  // namespace

// One count shared by all splitters, above zero while any of them is inside Loaded. It is a count
// and not a flag so that a splitter finishing inside another's load does not end the outer one's.
// The reference lets callers change it in place.
Integer& SplitterLoadingCount() {
  static Integer count = 0;
  return count;
}

// The pane publishes nothing beyond what the panel class gives it. The description is built on the
// first call and shared after that.
const TClassInfo& TRzSplitterPane::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TRzSplitterPane, TRzCustomPanel>(u"TRzSplitterPane").Build();
  return info;
}

// What a form file can hold about one pane, reached through the splitter's UpperLeft and
// LowerRight properties. A value equal to its Default is not written, so each default here has to
// match the value a new object starts with; otherwise that value would be lost between saving and
// loading.
const TClassInfo& TRzPaneData::StaticClassInfo() {
  using C = TRzPaneData;
  static const TClassInfo info = [] {
    RegisterRzTypes();
    TClassBuilder<C, TPersistent> b(u"TRzPaneData");
    // Idents lets a colour with a known name be stored as that name, such as clBtnFace, instead of
    // as a number.
    b.Property(u"BorderColor", &C::BorderColor, &C::SetBorderColor).Idents(ColorToIdent, IdentToColor)
        .Default(clBtnFace);
    b.Property(u"BorderInner", &C::BorderInner, &C::SetBorderInner).Default(fsNone);
    b.Property(u"BorderOuter", &C::BorderOuter, &C::SetBorderOuter).Default(fsNone);
    b.Property(u"BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(0);
    b.Property(u"Color", &C::Color, &C::SetColor).Idents(ColorToIdent, IdentToColor).Default(clBtnFace);
    b.Property(u"FlatColor", &C::FlatColor, &C::SetFlatColor).Idents(ColorToIdent, IdentToColor)
        .Default(clBtnShadow);
    b.Property(u"FlatColorAdjustment", &C::FlatColorAdjustment, &C::SetFlatColorAdjustment).Default(30);
    b.Property(u"DockSite", &C::DockSite, &C::SetDockSite).Default(false);
    b.Property(u"ShowDockClientCaptions", &C::ShowDockClientCaptions, &C::SetShowDockClientCaptions).Default(true);
    b.Property(u"Visible", &C::Visible, &C::SetVisible).Default(true);
    b.Property(u"Padding", &C::Padding, &C::SetPadding);
    return b.Build();
  }();
  return info;
}

// Builds the splitter's published properties once, on the first call. The rule about defaults
// holds here too: change a default here and the starting value must change with it, and older
// forms that left the value out will then load with the new one.
const TClassInfo& TRzSplitter::StaticClassInfo() {
  using C = TRzSplitter;
  static const TClassInfo info = [] {
    (void)kEnumNames;
    TClassBuilder<C, TRzCustomPanel> b(u"TRzSplitter");
    PublishBorderProperties(b, fsNone);
    b.Property(u"Orientation", &C::Orientation, &C::SetOrientation).Default(orHorizontal);
    // The position is written whatever its value, zero included, since no single default would
    // suit every splitter.
    b.Property(u"Position", &C::Position, &C::SetPosition).NoDefault().Stored(true);
    b.Property(u"Percent", &C::Percent, &C::SetPercent).Default(50);
    b.Property(u"PercentMin", &C::PercentMin, &C::SetPercentMin).Default(0);
    b.Property(u"PercentMax", &C::PercentMax, &C::SetPercentMax).Default(100);
    b.Property(u"UsePercent", &C::UsePercent, &C::SetUsePercent).Default(false);
    b.Property(u"MarginMin", &C::MarginMin, &C::SetMarginMin).Default(0);
    b.Property(u"MarginMax", &C::MarginMax, &C::SetMarginMax).Default(0);
    b.Property(u"FixedPane", &C::FixedPane, &C::SetFixedPane).Default(fpUpperLeft);
    b.Property(u"LockBar", &C::LockBar, &C::SetLockBar).Default(false);
    b.Property(u"RealTimeDrag", &C::RealTimeDrag, &C::SetRealTimeDrag).Default(false);
    b.Property(u"SplitterStyle", &C::SplitterStyle, &C::SetSplitterStyle).Default(ssStandard);
    b.Property(u"SplitterWidth", &C::SplitterWidth, &C::SetSplitterWidth).Default(4);
    // The selected pane can be changed through the property but is never saved with the form.
    b.Property(u"SelectedPane", &C::SelectedPane, &C::SetSelectedPane).Stored(false);
    b.Property(u"UpperLeft", &C::UpperLeft, &C::SetUpperLeft);
    b.Property(u"LowerRight", &C::LowerRight, &C::SetLowerRight);
    b.Property(u"HotSpotVisible", &C::HotSpotVisible, &C::SetHotSpotVisible).Default(false);
    b.Property(u"HotSpotColor", &C::HotSpotColor, &C::SetHotSpotColor).Idents(ColorToIdent, IdentToColor)
        .Default(clBtnFace);
    b.Property(u"HotSpotDotColor", &C::HotSpotDotColor, &C::SetHotSpotDotColor).Idents(ColorToIdent, IdentToColor)
        .Default(clHighlight);
    b.Property(u"HotSpotFrameColor", &C::HotSpotFrameColor, &C::SetHotSpotFrameColor)
        .Idents(ColorToIdent, IdentToColor).Default(clBtnShadow);
    b.Property(u"HotSpotHighlight", &C::HotSpotHighlight, &C::SetHotSpotHighlight)
        .Idents(ColorToIdent, IdentToColor).Default(clWindow);
    b.Property(u"HotSpotIgnoreMargins", &C::HotSpotIgnoreMargins, &C::SetHotSpotIgnoreMargins).Default(true);
    b.Property(u"HotSpotDirection", &C::HotSpotDirection, &C::SetHotSpotDirection).Default(hsdMin);
    b.Property(u"HotSpotSizePercent", &C::HotSpotSizePercent, &C::SetHotSpotSizePercent).Default(40);
    b.Property(u"GradientColorAdjustment", &C::GradientColorAdjustment, &C::SetGradientColorAdjustment)
        .Default(30);
    b.Property(u"GradientPath", &C::GradientPath, &C::SetGradientPath).Default(gpTopToBottom);
    // These three come from the base class; redeclaring them changes only their defaults. A
    // splitter 200 wide and 100 high therefore writes neither size.
    b.Redeclare(u"Color").Default(clBtnFace);
    b.Redeclare(u"Width").Default(200);
    b.Redeclare(u"Height").Default(100);
    b.Property(u"ParentColor", &C::ParentColor, &C::SetSplitterParentColor).Default(false);
    b.Property(u"FullRepaint", &C::FullRepaint, &C::SetFullRepaint).Default(true);
    b.Property(u"Locked", &C::Locked, &C::SetLocked).Default(false);
    b.Property(u"GradientColorStyle", &C::GradientColorStyle, &C::SetGradientColorStyle).Default(gcsSystem);
    b.Property(u"GradientColorStart", &C::GradientColorStart, &C::SetGradientColorStart)
        .Idents(ColorToIdent, IdentToColor).Default(clWhite);
    b.Property(u"GradientColorStop", &C::GradientColorStop, &C::SetGradientColorStop)
        .Idents(ColorToIdent, IdentToColor).Default(clBtnFace);
    b.Property(u"GradientDirection", &C::GradientDirection, &C::SetGradientDirection).Default(gdHorizontalEnd);
    b.Property(u"Transparent", &C::Transparent, &C::SetTransparent).Default(false);
    b.Property(u"VisualStyle", &C::VisualStyle, &C::SetVisualStyle).Default(vsWinXP);
    b.Property(u"OnChange", &C::OnChange);
    b.Property(u"OnChanging", &C::OnChanging);
    b.Property(u"OnHotSpotClick", &C::OnHotSpotClick);
    b.Property(u"OnMouseActivate", &C::OnMouseActivate);
    b.Property(u"OnULGetSiteInfo", &C::OnULGetSiteInfo);
    b.Property(u"OnULDockOver", &C::OnULDockOver);
    b.Property(u"OnULDockDrop", &C::OnULDockDrop);
    b.Property(u"OnULUnDock", &C::OnULUnDock);
    b.Property(u"OnLRGetSiteInfo", &C::OnLRGetSiteInfo);
    b.Property(u"OnLRDockOver", &C::OnLRDockOver);
    b.Property(u"OnLRDockDrop", &C::OnLRDockDrop);
    b.Property(u"OnLRUnDock", &C::OnLRUnDock);
    b.Property(u"OnPaint", &C::OnPaint);
    return b.Build();
  }();
  return info;
}

// ---- stored extras -------------------------------------------------------------------------------

void TRzSplitter::DefineProperties(TFiler* Filer) {
  // Inherited entries come first, then the values that have no published property. The same calls
  // serve both directions: each entry pairs a reader with a writer, and the last argument says
  // whether there is anything to write.
  TRzCustomPanel::DefineProperties(Filer);
  Filer->DefineProperty(
      u"BarSize",
      [this](TReader* Reader) {
        Reader->ReadListBegin();
        FBarRect.Left = Reader->ReadInteger();
        FBarRect.Top = Reader->ReadInteger();
        FBarRect.Right = Reader->ReadInteger();
        FBarRect.Bottom = Reader->ReadInteger();
        Reader->ReadListEnd();
        // The hot spot's rectangle is worked out from the bar, so it must be renewed once all four
        // edges are in.
        UpdateHotSpotRect();
      },
      [this](TWriter* Writer) {
        Writer->WriteListBegin();
        // The order left, top, right, bottom must stay the same as in the reader above, because
        // the list holds bare numbers without names.
        for (Integer value : {FBarRect.Left, FBarRect.Top, FBarRect.Right, FBarRect.Bottom}) Writer->WriteInteger(value);
        Writer->WriteListEnd();
      },
      Filer->Ancestor() == nullptr);
  // Field is a member of the splitter, so the reference held by both lambdas outlives this call.
  // The flags are written only while the hot spot is closed; an open one adds nothing to the file.
  auto flag = [&](const char16_t* Name, bool& Field) {
    Filer->DefineProperty(
        Name, [&Field](TReader* Reader) { Field = Reader->ReadBoolean(); },
        [&Field](TWriter* Writer) { Writer->WriteBoolean(Field); }, FHotSpotClosed);
  };
  flag(u"HotSpotClosed", FHotSpotClosed);
  flag(u"HotSpotClosedToMin", FHotSpotClosedToMin);
  flag(u"HotSpotClosedToMax", FHotSpotClosedToMax);
  // ToggleHotSpot saves the bar's place here before closing. A form saved with its hot spot closed
  // needs it to reopen the pane at the former position.
  Filer->DefineProperty(
      u"HotSpotPosition", [this](TReader* Reader) { FHotSpotPosition = Reader->ReadInteger(); },
      [this](TWriter* Writer) { Writer->WriteInteger(FHotSpotPosition); }, FHotSpotClosed);
  for (Integer i = 0; i < 2; ++i) {
    TStringList* names = FPanesControlList[i].get();
    TRzSplitterPane* pane = FPanes[i];
    Filer->DefineProperty(
        kPaneListNames[i],
        [names](TReader* Reader) {
          // Reading only collects names, because the controls may not exist yet; Loaded looks them
          // up later. Clearing first makes a later list replace an earlier one instead of adding
          // to it.
          names->Clear();
          Reader->ReadListBegin();
          while (!Reader->EndOfList()) names->Add(Reader->ReadIdent());
          Reader->ReadListEnd();
        },
        [pane](TWriter* Writer) {
          Writer->WriteListBegin();
          // The names come from the controls in the pane now, not from the list that was read. A
          // control without a name is left out, as Loaded could not find it again. The list is
          // written even when it is empty.
          for (Integer k = 0; k < pane->ControlCount(); ++k)
            if (!pane->Controls(k)->Name().empty()) Writer->WriteIdent(pane->Controls(k)->Name());
          Writer->WriteListEnd();
        },
        true);
  }
  // Older forms kept position limits that margins replaced.
  Filer->DefineProperty(u"PositionMin", TRzOldPropReader::ReadOldIntegerProp, nullptr, false);
  // With no writer and a false last argument, both old names are accepted on reading but never
  // written again.
  Filer->DefineProperty(u"PositionMax", TRzOldPropReader::ReadOldIntegerProp, nullptr, false);
}

// The panes are not written: their controls are, as the splitter's children.
void TRzSplitter::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Controls with another owner are passed over, as they are not Root's to save. What is passed on
  // here reads back directly under the splitter, which is why the name lists and the step in
  // Loaded are needed.
  for (TRzSplitterPane* pane : FPanes)
    for (Integer i = 0; i < pane->ControlCount(); ++i)
      if (pane->Controls(i)->Owner() == Root) Proc(pane->Controls(i));
}

// Runs once the form has been read. It sizes the panes from the final position, then moves each
// listed control from the splitter into its pane and rebuilds the tab orders.
void TRzSplitter::Loaded() {
  ++SplitterLoadingCount();
  TRzCustomPanel::Loaded();
  TCustomForm* form = GetParentForm(this);
  // Changing a control's parent can cost it the focus, so the form's active control is noted
  // before the moves and set again after them.
  TWinControl* active = form != nullptr ? form->ActiveControl() : nullptr;
  UpdateManualPosition(FPosition);
  ResizePanes();
  TComponent* owner = Owner();
  // Holds back the splitter's alignment until EnableAlign, so that it is not redone for every
  // control moved.
  DisableAlign();
  for (Integer i = 0; i < 2; ++i) {
    TRzSplitterPane* pane = FPanes[i];
    std::vector<TWinControl*> windows;
    for (Integer k = 0; owner != nullptr && k < FPanesControlList[i]->Count(); ++k) {
      auto* control = dynamic_cast<TControl*>(owner->FindComponent(FPanesControlList[i]->Strings(k)));
      // A name that no longer belongs to one of the owner's controls is skipped without an error.
      // A splitter without an owner has nowhere to look names up and moves nothing.
      if (control == nullptr) continue;
      // Null for a control without a window of its own; such a control is moved but has no tab
      // order to keep.
      auto* window = dynamic_cast<TWinControl*>(control);
      // Moving a control appends it to its new parent's tab order: keep the order it was read with.
      const Integer tabOrder = window != nullptr ? window->TabOrder() : -1;
      control->SetParent(pane);
      if (window != nullptr) {
        window->SetTabOrder(tabOrder);
        windows.push_back(window);
      }
    }
    // The controls arrive in list order, which need not be their tab order. Windows with tab
    // orders 5, 2 and 9 are sorted to 2, 5, 9 and then numbered 0, 1, 2. The sort is stable, so
    // equal values keep the order of the list.
    std::stable_sort(windows.begin(), windows.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    // Numbering goes up from 0 because setting one tab order can shift the others in the same
    // pane; in rising order, the places already given stay put.
    for (std::size_t k = 0; k < windows.size(); ++k) windows[k]->SetTabOrder(static_cast<Integer>(k));
  }
  EnableAlign();
  // Comes after both panes are filled, when the active control has reached its final parent.
  if (form != nullptr && active != nullptr) form->SetActiveControl(active);
  --SplitterLoadingCount();
}

}  // namespace Rz
