// Scaling a form designed at one resolution to the screen's: controls scale their place, size,
// constraints and font; a form scales its client size and keeps its place.

#include "platform/controls/Forms.h"
#include "platform/system/MathUtils.h"

namespace {

void ScaleConstraints(TSizeConstraints* Constraints, Integer M, Integer D) {
  Constraints->SetMinWidth(MulDiv(Constraints->MinWidth(), M, D));
  Constraints->SetMinHeight(MulDiv(Constraints->MinHeight(), M, D));
  Constraints->SetMaxWidth(MulDiv(Constraints->MaxWidth(), M, D));
  Constraints->SetMaxHeight(MulDiv(Constraints->MaxHeight(), M, D));
}

// A font taken from the parent follows the parent's.
void ScaleFont(TControl* Control, Integer M, Integer D) {
  if (!Control->ParentFont()) Control->Font()->SetHeight(MulDiv(Control->Font()->Height(), M, D));
}

// The children scale in a parent already at its new size, alignment held until all have.
template <class Resize>
void ScaleWithChildren(TWinControl* Control, Integer M, Integer D, Resize ResizeSelf) {
  Control->DisableAlign();
  try {
    ResizeSelf();
    std::vector<TControl*> children;
    for (Integer i = 0; i < Control->ControlCount(); ++i) children.push_back(Control->Controls(i));
    for (TControl* child : children) child->ChangeScale(M, D);
  } catch (...) {
    Control->EnableAlign();
    throw;
  }
  Control->EnableAlign();
}

}  // namespace

void TControl::ChangeScale(Integer M, Integer D) {
  if (M == D || D <= 0) return;
  ScaleConstraints(Constraints(), M, D);
  ScaleFont(this, M, D);
  // Each edge scales, not the width: controls that touched still touch.
  const Integer left = MulDiv(Left(), M, D), top = MulDiv(Top(), M, D);
  SetBounds(left, top, MulDiv(Left() + Width(), M, D) - left, MulDiv(Top() + Height(), M, D) - top);
}

void TWinControl::ChangeScale(Integer M, Integer D) {
  if (M == D || D <= 0) return;
  ScaleWithChildren(this, M, D, [&] { TControl::ChangeScale(M, D); });
}

void TCustomForm::ChangeScale(Integer M, Integer D) {
  if (M == D || D <= 0) return;
  ScaleWithChildren(this, M, D, [&] {
    const Integer clientWidth = ClientWidth(), clientHeight = ClientHeight();
    ScaleConstraints(Constraints(), M, D);
    ScaleFont(this, M, D);
    SetClientWidth(MulDiv(clientWidth, M, D));
    SetClientHeight(MulDiv(clientHeight, M, D));
  });
}

void TCustomForm::SetPixelsPerInch(Integer Value) {
  FPixelsPerInch = Value;
  if (ComponentState().Contains(csReading)) FDesignedPixelsPerInch = Value;
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  const Integer designed = FDesignedPixelsPerInch;
  FDesignedPixelsPerInch = 0;
  if (!FScaled || designed <= 0 || Screen == nullptr) return;
  const Integer screen = Screen->PixelsPerInch();
  if (screen == designed) return;
  ChangeScale(screen, designed);
  FPixelsPerInch = screen;
}
