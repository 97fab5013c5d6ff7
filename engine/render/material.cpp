/*
 * Stores a material's named values and reads them back by type. Value setters go through Set,
 * where the first value under a name fixes its type. Getters go through Find, whose null for a
 * missing name or another type brings in the fallback.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"

namespace engine {
namespace {

// A string is the one alternative left after the three tests, so a new type in Value needs its own
// line here.
const char* TypeName(const Material::Value& value) {
  if (std::holds_alternative<Color>(value)) return "a colour";
  if (std::holds_alternative<float>(value)) return "a number";
  if (std::holds_alternative<Vector4>(value)) return "a vector";
  return "a texture";
}

}  // namespace

Material::Material(std::string shaderName, std::string name)
    : shaderName_(std::move(shaderName)), name_(std::move(name)) {}

void Material::Set(std::string_view name, Value value) {
  if (name.empty()) {
    Log::Warning("Material '" + name_ + "' was given a value without a name; it is ignored.");
    return;
  }
  // The map compares with std::less<>, so a string_view is looked up without building a
  // std::string first.
  const auto it = properties_.find(name);
  if (it == properties_.end()) {
    properties_.emplace(std::string(name), std::move(value));
    return;
  }
  // With a float stored, a Color is refused here, but another float goes on to replace it.
  if (it->second.index() != value.index()) {
    Log::Warning("Material '" + name_ + "': '" + std::string(name) + "' holds " +
                 TypeName(it->second) + ", not " + TypeName(value) + "; it is left as it was.");
    return;
  }
  it->second = std::move(value);
}

Color Material::GetColor(std::string_view name, Color fallback) const {
  const Color* found = Find<Color>(name);
  return found ? *found : fallback;
}

float Material::GetFloat(std::string_view name, float fallback) const {
  const float* found = Find<float>(name);
  return found ? *found : fallback;
}

Vector4 Material::GetVector(std::string_view name, Vector4 fallback) const {
  const Vector4* found = Find<Vector4>(name);
  return found ? *found : fallback;
}

std::string Material::GetTexture(std::string_view name) const {
  const std::string* found = Find<std::string>(name);
  return found ? *found : std::string();
}

}  // namespace engine
