/*
 * Fills text labels with the translation of their key, one as it is enabled or, through
 * TranslateAll, those found in a world.
 */
#include "game/widgets/translatable.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

#include "game/state/translations.h"

namespace game {

Translatable::Translatable(std::string translationKey, engine::Ref<engine::TextLabel> widget)
    : key(std::move(translationKey)), txt(widget) {}

void Translatable::OnEnable() {
  // A widget passed in or set beforehand takes precedence over this lookup.
  if (!txt) txt = GetComponent<engine::TextLabel>();
  Translate();
}

void Translatable::Translate() {
  if (!IsActiveAndEnabled() || !txt) return;
  txt->SetText(Translations::GetStringValue(key));
}

void TranslateAll(const engine::World& world) {
  for (Translatable* translatable : world.FindComponents<Translatable>()) translatable->Translate();
}

}  // namespace game
