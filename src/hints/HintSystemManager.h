#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class GameManager;
class HintItem;

/// Reveals a level's hint ghosts one at a time, in solution order, preferring a ghost whose place
/// is still free. All of its state belongs to this load of the scene. Keep the not-yet-shown
/// ghosts' objects active in the scene (hidden by their sprites' alpha) if their covered places
/// should be skipped: an inactive ghost's trigger sees nothing.
class HintSystemManager : public Component {
 public:
  /// The level's ghosts in solution order; may be empty.
  std::vector<HintItem*> hints;

  void Inject(GameManager& gameManager);

  /// Shows the next ghost, counts it for the level and reports it with `rewardReason`. Does
  /// nothing once every ghost is out.
  void ShowHint(const std::string& rewardReason);

  bool HintsFinished() const { return _hintsShown >= static_cast<int>(hints.size()); }
  int HintsShown() const { return _hintsShown; }

  static void Describe(ComponentType<HintSystemManager>& type);

 protected:
  void Start() override;

 private:
  HintItem* ChooseNext() const;

  GameManager* _gameManager = nullptr;
  std::map<HintItem*, bool> _hintItemsStatus;
  int _hintsShown = 0;
};

}  // namespace bw
