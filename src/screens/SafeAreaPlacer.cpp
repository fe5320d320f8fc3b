/*
 * Replaces the rect's anchored position with posX and posY, leaving anchors alone.
 */
#include "screens/SafeAreaPlacer.h"

#include "platform/ui/RectTransform.h"

namespace bw {

void SafeAreaPlacer::OnTopInset(RectTransform& rt, const Canvas&) { rt.anchoredPosition = {posX, posY}; }

}  // namespace bw
