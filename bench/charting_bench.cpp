// What the charting component base costs per frame on the headless backend:
// - a repaint request that the frame-rate limit holds back (what every added point costs between
//   frames), against one that repaints at once;
// - the repaint scheduler's tick with 1, 16 and 256 registered controls that are up to date
//   (two interface calls each), the message loop's timer dispatch included;
// - one whole frame of a control (request, buffered paint through iPaintTo into a fresh
//   off-screen bitmap, copy to the window, present) at 320x180 and 1280x720, the picture a single
//   fill so the base's own cost shows.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "charting/base/iVCLComponent.h"
#include "platform/classes/MessageLoop.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/system/Clock.h"

namespace {

class TFillControl : public TiCustomComponent {
public:
  explicit TFillControl(TComponent* AOwner) : TiCustomComponent(AOwner) {}
  void iPaintTo(TCanvas* Canvas) override { DrawBackGround(Canvas, clBlack); }
  using TiComponent::RequestRepaint;
};

struct TScene {
  explicit TScene(Integer Width, Integer Height, Integer Controls = 1) {
    SetWindowSystem(CreateHeadlessWindowSystem());
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, Width + 20, Height + 40);
    for (Integer i = 0; i < Controls; ++i) {
      auto* control = new TFillControl(Form.get());
      control->SetParent(Form.get());
      control->SetBounds(0, 0, Width, Height);
      List.push_back(control);
    }
    Form->Show();
    ProcessMessages();
  }
  std::unique_ptr<TForm> Form;
  std::vector<TFillControl*> List;
};

void BM_RequestHeldBackByTheFrameRate(benchmark::State& state) {
  TScene scene(320, 180);
  TFillControl* control = scene.List[0];
  control->SetAutoFrameRate(true);
  control->SetUpdateFrameRate(1);  // one frame a second: every request in the loop is held back
  control->RequestRepaint();
  for (auto _ : state) control->RequestRepaint();
}

void BM_RequestWithoutFrameRateLimit(benchmark::State& state) {
  TScene scene(320, 180);
  TFillControl* control = scene.List[0];
  for (auto _ : state) control->RequestRepaint();  // invalidates; the paint waits for the loop
}

void BM_SchedulerTick(benchmark::State& state) {
  TScene scene(100, 50, static_cast<Integer>(state.range(0)));
  TTestClock clock;
  for (auto _ : state) {
    clock.Advance(1000);
    ProcessMessages();
  }
  state.counters["controls"] = static_cast<double>(state.range(0));
}

void BM_Frame(benchmark::State& state) {
  TScene scene(static_cast<Integer>(state.range(0)), static_cast<Integer>(state.range(1)));
  TFillControl* control = scene.List[0];
  for (auto _ : state) {
    control->RequestRepaint();
    ProcessMessages();
  }
}

}  // namespace

BENCHMARK(BM_RequestHeldBackByTheFrameRate);
BENCHMARK(BM_RequestWithoutFrameRateLimit);
BENCHMARK(BM_SchedulerTick)->Arg(1)->Arg(16)->Arg(256);
BENCHMARK(BM_Frame)->Args({320, 180})->Args({1280, 720});
