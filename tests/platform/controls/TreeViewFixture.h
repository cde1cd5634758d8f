#pragma once
// A shown headless form holding a focused tree view of fixed row height, fewer rows high than
// the trees the tests build, so that some nodes scroll out of view.

#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TreeView.h"

constexpr Integer kRow = 16;

class TreeViewFixture : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 320, 240);
    tree = new TTreeView(form);
    tree->SetParent(form);
    tree->SetBounds(10, 10, 200, 5 * kRow + 4);
    tree->SetItemHeight(kRow);  // rows independent of fonts
    form->Show();
    tree->SetFocus();
  }
  void TearDown() override { delete form; }

  TForm* form = nullptr;
  TTreeView* tree = nullptr;
};
