/*
 * Stretches the rect over the safe area by overwriting both its anchors; offsets stay untouched.
 */
#include "screens/SafeAreaFitter.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace bw {

void SafeAreaFitter::OnTopInset(RectTransform& rt, const Canvas& canvas) {
  SafeArea::Anchors(canvas, rt.anchorMin, rt.anchorMax);
}

}  // namespace bw
