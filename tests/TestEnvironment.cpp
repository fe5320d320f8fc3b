#include <cstdlib>

namespace {

// Tests never open a window or a sound card, whoever runs them and from wherever: the dummy
// drivers are chosen before any test starts, unless the caller picked drivers already.
struct DummyDevices {
  DummyDevices() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};
const DummyDevices kDummyDevices;

}  // namespace
