#pragma once
// Shows the translation of one key in the text widget on its object. It translates
// each time it is enabled; after the language is loaded or changed, TranslateAll()
// brings the ones that are already showing up to date.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text_label.h"

namespace engine {
class World;
}

namespace game {

class Translatable : public engine::Component {
 public:
  Translatable() = default;
  explicit Translatable(std::string translationKey, engine::Ref<engine::TextLabel> widget = {});

  // The key we will use to translate.
  std::string key;
  // The widget to fill; when not set, the widget on the same object is taken.
  engine::Ref<engine::TextLabel> txt;

  // Sets the widget's text to the key's translation; does nothing while the
  // component is disabled or has no widget.
  virtual void Translate();

 protected:
  void OnEnable() override;
};

// Translates every enabled Translatable of the world again, the overlays kept
// across scenes among them, which were built before the saved language was read.
void TranslateAll(const engine::World& world);

}  // namespace game
