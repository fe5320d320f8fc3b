/*
 * Times one engine frame while 0, 10 or 100 objects play a looping animation. A single controller
 * is parsed from the JSON text and given to every object's Animator, so parsing stays outside the
 * timed loop. The run with 0 objects gives the cost of the bare frame to compare with.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/runtime/Engine.h"

namespace bw {
namespace {

// A busy level: every element with a looping animation of its own, two halves each, as the
// platform and the gravity modifiers have.
constexpr const char* kPulse = R"({
  "states": [{"name": "Pulse", "loop": true, "clip": {"curves": [
    {"path": "Left", "property": "rotation", "keys": [[0, 0], [0.25, -90], [0.75, -90], [1, 0]]},
    {"path": "Right", "property": "rotation", "keys": [[0, 0], [0.25, 90], [0.75, 90], [1, 0]]},
    {"path": "", "property": "scale.y", "keys": [[0, 1], [0.5, 0.8], [1, 1]]}
  ]}}]
})";

void BM_FrameWithAnimatedElements(benchmark::State& state) {
  auto controller = AnimatorControllerReader::ReadText(kPulse, "bench.json").controller;
  Engine engine;
  Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Bench"));
  scene.StartScene();
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& o = scene.CreateObject("Element" + std::to_string(i));
    // The child names must match the "Left" and "Right" paths of the curves in kPulse.
    o.CreateChild("Left");
    o.CreateChild("Right");
    o.AddComponent<Animator>().SetController(controller);
  }
  // Keeps the work of the first frames out of the timing.
  engine.RunFrames(2);
  for (auto _ : state) engine.RunFrames(1);
  // Counts one item per element per frame: 500 iterations with 10 elements make 5000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithAnimatedElements)->Arg(0)->Arg(10)->Arg(100);

}  // namespace
}  // namespace bw
