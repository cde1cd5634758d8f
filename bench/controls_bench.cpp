// Invalidate-to-screen time on the headless backend: a form is invalidated, its paint pass runs
// (Update) and the back buffer is presented to the window's screen surface. Compared: a whole
// form of 200 controls, the same form's empty counterpart, and one control of the 200.

#include <benchmark/benchmark.h>

#include "platform/controls/Buttons.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/StdCtrls.h"

namespace {

// A 1000x700 form; with controls, 200 of them in a 10x20 grid: labels, edits, buttons and check
// boxes in turn.
TForm* MakeForm(bool withControls) {
  auto* form = new TForm(nullptr);
  form->SetBounds(0, 0, 1000, 700);
  if (withControls)
    for (int i = 0; i < 200; ++i) {
      TControl* control = nullptr;
      switch (i % 4) {
        case 0: control = new TLabel(form); break;
        case 1: control = new TEdit(form); break;
        case 2: control = new TButton(form); break;
        default: control = new TCheckBox(form); break;
      }
      control->SetParent(form);
      control->SetBounds(10 + (i % 10) * 98, 10 + (i / 10) * 32, 90, 24);
      control->SetText(u"Item " + UTF8ToString(std::to_string(i)));
    }
  form->Show();
  form->Update();
  return form;
}

int Presents(TForm* form) {
  auto* window = dynamic_cast<THeadlessNativeWindow*>(form->NativeWindow());
  return window ? window->PresentCount() : 0;
}

void RunInvalidate(benchmark::State& state, bool withControls, bool oneControl) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  TForm* form = MakeForm(withControls);
  TControl* target = oneControl ? form->Controls(101) : form;
  const int before = Presents(form);
  for (auto _ : state) {
    target->Invalidate();
    form->Update();
  }
  state.counters["presents/iter"] =
      benchmark::Counter(double(Presents(form) - before) / double(state.iterations()));
  delete form;
}

void BM_InvalidateForm200Controls(benchmark::State& state) { RunInvalidate(state, true, false); }
void BM_InvalidateEmptyForm(benchmark::State& state) { RunInvalidate(state, false, false); }
void BM_InvalidateOneOf200Controls(benchmark::State& state) { RunInvalidate(state, true, true); }

BENCHMARK(BM_InvalidateForm200Controls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InvalidateEmptyForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InvalidateOneOf200Controls)->Unit(benchmark::kMicrosecond);

}  // namespace
