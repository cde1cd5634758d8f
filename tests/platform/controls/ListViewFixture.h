#pragma once
// A shown headless form holding a list view, items by caption, a picture of the view, and image
// lists of solid-coloured pictures whose colour a pixel probe can recognise.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "platform/controls/Forms.h"
#include "platform/controls/HeaderControl.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/Clock.h"
#include "platform/system/NumberText.h"

class ListViewFixture : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Place(new TListView(Form));
    Form->Show();
  }
  // A descendant that listens in takes the list view's place.
  template <class T>
  T* Replace() {
    delete View;
    auto* view = new T(Form);
    Place(view);
    return view;
  }
  void TearDown() override {
    SetKeyboardModifiers(false, false, false);
    delete Form;
  }

  void Add(std::initializer_list<const char16_t*> Captions) {
    for (const char16_t* c : Captions) View->Items()->Add()->SetCaption(c);
  }
  void AddNumbered(Integer Count) {
    View->Items()->BeginUpdate();
    for (Integer i = 0; i < Count; ++i) View->Items()->Add()->SetCaption(u"Item " + IntToStr(i));
    View->Items()->EndUpdate();
  }
  TListItem* Item(Integer Index) { return View->Items()->Item(Index); }
  Integer IndexOf(const TListItem* Item) { return Item != nullptr ? View->Items()->IndexOf(Item) : -1; }
  static TPoint Centre(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
  void AddColumn(const char16_t* Caption, Integer Width) {
    TListColumn* column = View->Columns()->Add();
    column->SetCaption(Caption);
    column->SetWidth(Width);
  }

  // The view's client area painted into Picture (Picture's (0, 0) is the client origin).
  void Snap() {
    const Integer frame = (View->Width() - View->ClientWidth()) / 2;
    Picture.SetSize(View->Width(), View->Height());
    View->PaintTo(Picture.Canvas(), -frame, -frame);
  }
  TColor At(Integer X, Integer Y) { return Picture.Canvas()->Pixels(X, Y); }
  TColor At(TPoint P) { return At(P.X, P.Y); }
  // How many pixels in Area have exactly Color.
  int Count(const TRect& Area, TColor Color) {
    int n = 0;
    for (Integer y = Area.Top; y < Area.Bottom; ++y)
      for (Integer x = Area.Left; x < Area.Right; ++x) n += At(x, y) == ColorToRGB(Color) ? 1 : 0;
    return n;
  }

  // An image list (owned by the form) of Size x Size pictures, one solid colour each.
  TImageList* Pictures(std::initializer_list<TColor> Colors, Integer Size = 16) {
    auto* list = new TImageList(Form);
    list->SetWidth(Size);
    list->SetHeight(Size);
    for (TColor c : Colors) {
      TBitmap bitmap;
      bitmap.SetSize(Size, Size);
      bitmap.Canvas()->Brush()->SetColor(c);
      bitmap.Canvas()->FillRect(TRect(0, 0, Size, Size));
      list->Add(&bitmap, nullptr);
    }
    return list;
  }

  void Place(TListView* Value) {
    View = Value;
    View->SetParent(Form);
    View->SetBounds(10, 10, 250, 150);
  }

  // Time moves only when a test moves it: the timers a click starts (a slow second click edits the
  // label) never fire because a busy machine was slow between two steps.
  TTestClock StillClock;
  TForm* Form = nullptr;
  TListView* View = nullptr;
  TBitmap Picture;
};
