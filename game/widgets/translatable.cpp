#include "game/widgets/translatable.h"

#include <utility>

#include "engine/scene/game_object.h"

#include "game/state/translations.h"

namespace game {

Translatable::Translatable(std::string translationKey, engine::Ref<engine::TextLabel> widget)
    : key(std::move(translationKey)), txt(widget) {}

void Translatable::OnEnable() {
  if (!txt) txt = GetComponent<engine::TextLabel>();
  Translate();
}

void Translatable::Translate() {
  if (!IsActiveAndEnabled() || !txt) return;
  txt->SetText(Translations::GetStringValue(key));
}

}  // namespace game
