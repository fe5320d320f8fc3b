#include "persistence/GamePrefs.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/audio/IAudioDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"

namespace bw {

namespace {

// Switches are asked for every frame by the screens that follow them (large text, handedness,
// less motion); each answer is kept with the store's revision and read again only once the
// store has changed.
class SwitchMemo {
 public:
  bool IsOn(const PreferenceStore& store, std::string_view key) {
    const std::uint64_t revision = store.Revision();
    for (const Entry& e : _entries) {
      if (e.revision == revision && e.store == &store && std::string_view(e.key.data(), e.length) == key)
        return e.on;
    }
    const bool on = store.GetInt(key, 0) == 1;
    if (key.size() <= Entry{}.key.size()) {
      Entry& e = _entries[_next];
      _next = (_next + 1) % _entries.size();
      e = {&store, revision, {}, key.size(), on};
      std::copy(key.begin(), key.end(), e.key.begin());
    }
    return on;
  }

 private:
  struct Entry {
    const PreferenceStore* store = nullptr;
    std::uint64_t revision = 0;  // no store has revision 0
    std::array<char, 32> key{};
    std::size_t length = 0;
    bool on = false;
  };
  std::array<Entry, 8> _entries{};
  std::size_t _next = 0;
};

}  // namespace

bool GamePrefs::IsOn(const Component& from, std::string_view key) {
  PlatformServices* services = ServicesOf(from);
  if (!services || !services->Prefs) return false;
  thread_local SwitchMemo memo;
  return memo.IsOn(*services->Prefs, key);
}

void GamePrefs::Haptic(const Component& from, EHapticPreset preset) {
  if (!IsOn(from, VibrationEnabled)) return;
  PlatformServices* services = ServicesOf(from);
  if (services->Haptics) services->Haptics->PlayPreset(preset);
}

void GamePrefs::Sound(const Component& from, const std::shared_ptr<const AudioClip>& clip, float volume) {
  if (!clip || !IsOn(from, SoundEnabled)) return;
  PlatformServices* services = ServicesOf(from);
  if (services->Audio) services->Audio->Play(*clip, volume, false);
}

}  // namespace bw
