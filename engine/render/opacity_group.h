#pragma once
// Fades an object and everything below it: its opacity, which clips may drive,
// goes into the "_Opacity" of every mesh renderer's own material underneath. The
// renderer draws a material whose "_Opacity" is below 1 blended, after the opaque.

#include "engine/anim/animated_property.h"
#include "engine/scene/component.h"

namespace engine {

class OpacityGroup final : public Component, public AnimatedPropertySource {
 public:
  static constexpr const char* kOpacityProperty = "_Opacity";

  [[nodiscard]] float Opacity() const { return opacity_; }
  void SetOpacity(float opacity);

  void ListAnimatedProperties(AnimatedPropertyList& list) const override;

 protected:
  void OnLateUpdate() override;

 private:
  void Apply();

  float opacity_ = 1.0f;
  float applied_ = 1.0f;
};

}  // namespace engine
