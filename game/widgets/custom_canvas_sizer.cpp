/*
 * Gives the canvas scaler beside it the expand mode and two reference sizes, one wide and one
 * upright, once at creation.
 */
#include "game/widgets/custom_canvas_sizer.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_scaler.h"

namespace game::widgets {

void CustomCanvasSizer::OnCreate() {
  auto* scaler = GetComponent<engine::CanvasScaler>();
  if (!scaler) {
    engine::Log::Warning("Canvas sizer on '" + Owner().Name() +
                         "' has no canvas scaler beside it; the canvas keeps its size.");
    return;
  }
  // Expand adds room beyond the reference instead of cutting it.
  scaler->SetMode(engine::ScreenMatchMode::Expand);
  scaler->SetReferenceResolution(kWideReference);
  scaler->SetUprightReferenceResolution(kUprightReference);
}

}  // namespace game::widgets
