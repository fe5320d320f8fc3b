/*
 * Hides the notice by deactivating its object rather than destroying it, so it can be shown again.
 */
#include "pieces/OverlapNotice.h"

#include "platform/scene/GameObject.h"

namespace bw {

void OverlapNotice::Close() { GetGameObject().SetActive(false); }

}  // namespace bw
