/*
 * Decides whether a binding belongs to a group or fits a mask, by walking group lists split at
 * semicolons.
 */
#include "engine/input/input_binding.h"

#include "engine/input/name_match.h"

namespace engine {
namespace {

// Stops at the first group `visit` accepts. Empty pieces are skipped: "Touch;;Pad" visits Touch
// and Pad, without trimming spaces.
template <typename Visit>
bool AnyGroup(std::string_view groups, const Visit& visit) {
  while (!groups.empty()) {
    const std::size_t cut = groups.find(';');
    const std::string_view group = groups.substr(0, cut);
    if (!group.empty() && visit(group)) return true;
    if (cut == std::string_view::npos) break;
    groups.remove_prefix(cut + 1);
  }
  return false;
}

bool FieldMatches(const std::string& maskField, const std::string& field) {
  return maskField.empty() || SameNameIgnoringCase(maskField, field);
}

}  // namespace

bool InputBinding::InGroup(std::string_view group) const {
  return AnyGroup(groups, [group](std::string_view g) { return SameNameIgnoringCase(g, group); });
}

bool InputBinding::Matches(const InputBinding& mask) const {
  if (!FieldMatches(mask.name, name) || !FieldMatches(mask.id, id) ||
      !FieldMatches(mask.path, path) || !FieldMatches(mask.action, action))
    return false;
  // One shared group is enough: mask "Touch;Pen" fits a binding in "Pen;Mouse".
  return mask.groups.empty() ||
         AnyGroup(mask.groups, [this](std::string_view g) { return InGroup(g); });
}

}  // namespace engine
