// The cost of a key in an edit and in a word-wrapped memo by the length of their text: a character
// typed and a Backspace, each through the key pipeline and the paint pass on the headless backend,
// with the caret at the end of the text or in its middle. per_key is the time of one key; it should
// stay the same from 100 to 100,000 characters.

#include <benchmark/benchmark.h>

#include "platform/controls/Edit.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/Memo.h"
#include "platform/controls/TestDriver.h"

namespace {

// Prose of length units: a sentence of exactly 100 units over and over, so at every length the
// caret can stand at the same place of a sentence (what a key costs depends on the word it is in).
String Prose(std::size_t length) {
  static const String sentence = u"the gauge reads forces in newtons and shows each peak per sample, stored with its "
                                 u"time. Then waits. ";
  String text;
  while (text.size() < length) text += sentence;
  text.resize(length);
  return text;
}

// state.range(0): the length of the text; state.range(1): 1 puts the caret in the middle.
template <class TEditor>
void TypeKeys(benchmark::State& state, Integer width, Integer height) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  auto* form = new TForm(nullptr);
  form->SetBounds(0, 0, 400, 300);
  auto* editor = new TEditor(form);
  editor->SetParent(form);
  editor->SetBounds(10, 10, width, height);
  const auto length = static_cast<std::size_t>(state.range(0));
  editor->SetText(Prose(length));
  form->Show();
  editor->SetFocus();
  // In the middle: inside the word "peak" of the sentence nearest to the middle of the text.
  editor->SetSelStart(static_cast<Integer>(state.range(1) != 0 ? length / 200 * 100 + 50 : length));
  TTestDriver::ProcessMessages();
  for (auto _ : state) {
    TTestDriver::TypeText(u"x");
    TTestDriver::Key(VK_BACK);
  }
  if (editor->Text() != Prose(length)) state.SkipWithError("the keys did not leave the text as it was");
  state.counters["per_key"] =
      benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  delete form;
}

// The sizes of the controls demo's edit and memo.
void BM_EditKey(benchmark::State& state) { TypeKeys<TEdit>(state, 200, 21); }
void BM_MemoKey(benchmark::State& state) { TypeKeys<TMemo>(state, 268, 90); }

void Lengths(benchmark::internal::Benchmark* b) {
  b->ArgNames({"chars", "middle"});
  for (int64_t middle : {0, 1})
    for (int64_t length : {100, 10000, 100000}) b->Args({length, middle});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_EditKey)->Apply(Lengths);
BENCHMARK(BM_MemoKey)->Apply(Lengths);

}  // namespace
