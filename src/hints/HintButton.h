#pragma once

#include "platform/animation/Animator.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Component.h"

namespace bw {

class GameManager;

/// Draws the player's eye to the hint button after the 6th, 12th and 20th lost run of this scene
/// by firing the "Highlight" trigger of the animator on its own object. Needs that animator.
/// With reduced motion asked for, the pulse is left out; the highlight is still announced.
class HintButton : public Component {
 public:
  static constexpr int Highlight = Animator::StringToHash("Highlight");

  void Inject(GameManager& gameManager);

  int AttemptsMade() const { return _attemptsMade; }
  /// Fires with every highlight, also when the object has no animator to play it.
  rx::Observable<rx::Unit> OnHighlight() const { return _highlighted.AsObservable(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnAttempt();

  GameManager* _gameManager = nullptr;
  Animator* _animator = nullptr;
  int _attemptsMade = 0;
  rx::Disposable _hits;
  rx::Subject<rx::Unit> _highlighted;
};

}  // namespace bw
