#pragma once
// THeaderControl: a row of titled sections that can be clicked. The section painting is shared
// with the list view's column header, so both look alike.

#include <memory>
#include <vector>

#include "platform/controls/Controls.h"

class THeaderControl;

class THeaderSection {
public:
  THeaderSection(THeaderControl* AOwner, Integer AIndex) : FOwner(AOwner), FIndex(AIndex) {}
  String Text() const { return FText; }
  void SetText(const String& Value);
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  Integer Index() const { return FIndex; }
  // Left edge in the header's client coordinates.
  Integer Left() const;

private:
  friend class THeaderSections;
  THeaderControl* FOwner;
  Integer FIndex;
  String FText;
  Integer FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
};

class THeaderSections {
public:
  explicit THeaderSections(THeaderControl* AOwner) : FOwner(AOwner) {}
  THeaderSection* Add();
  void Delete(Integer Index);
  void Clear();
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  THeaderSection* Items(Integer Index) const;

private:
  THeaderControl* FOwner;
  std::vector<std::unique_ptr<THeaderSection>> FItems;
};

// Draws one header section as a raised button face with its text; Pressed sinks it.
void DrawHeaderSection(TCanvas* Canvas, TRect Rect, const String& Text, TAlignment Alignment, bool Pressed);

using TSectionNotifyEvent = TMethodEvent<void(THeaderControl* HeaderControl, THeaderSection* Section)>;

class THeaderControl : public TCustomControl {
  PUBLISHED_CLASS(THeaderControl)
  explicit THeaderControl(TComponent* AOwner);

  THeaderSections* Sections() const { return FSections.get(); }
  // The section under the client x coordinate; nullptr past the last one.
  THeaderSection* SectionAt(Integer X) const;

  TSectionNotifyEvent OnSectionClick;

protected:
  friend class THeaderSection;
  friend class THeaderSections;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  std::unique_ptr<THeaderSections> FSections;
  Integer FPressed = -1;  // the section held down by the left button
};
