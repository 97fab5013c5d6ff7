#pragma once
// A material: the name of the shader that draws a surface and the named values it
// is drawn with ("_BaseColor", "_BaseMap", or any a shader declares). A value keeps
// the type it was first set with. Textures are named by asset key; the renderer
// resolves them.

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/math.h"
#include "engine/core/matrix4.h"

namespace engine {

class Material {
 public:
  // A colour, a number, four numbers, or a texture's asset key.
  using Value = std::variant<Color, float, Vector4, std::string>;
  using Properties = std::map<std::string, Value, std::less<>>;

  static constexpr std::string_view kDefaultShader = "Lit";
  static constexpr std::string_view kBaseColor = "_BaseColor";
  static constexpr std::string_view kBaseMap = "_BaseMap";

  explicit Material(std::string shaderName = std::string(kDefaultShader), std::string name = {});

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& ShaderName() const { return shaderName_; }
  void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

  // Setting a value under a name that holds another type is logged and changes
  // nothing, so a typo'd colour cannot turn a number into garbage.
  void SetColor(std::string_view name, Color color) { Set(name, color); }
  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetVector(std::string_view name, Vector4 value) { Set(name, value); }
  void SetTexture(std::string_view name, std::string assetKey) { Set(name, std::move(assetKey)); }

  [[nodiscard]] bool HasColor(std::string_view name) const { return Find<Color>(name) != nullptr; }
  [[nodiscard]] bool HasFloat(std::string_view name) const { return Find<float>(name) != nullptr; }
  [[nodiscard]] bool HasVector(std::string_view name) const {
    return Find<Vector4>(name) != nullptr;
  }
  [[nodiscard]] bool HasTexture(std::string_view name) const {
    return Find<std::string>(name) != nullptr;
  }

  // A value that is not there (or not of that type) reads as the fallback.
  [[nodiscard]] Color GetColor(std::string_view name, Color fallback = Color::White()) const;
  [[nodiscard]] float GetFloat(std::string_view name, float fallback = 0.0f) const;
  [[nodiscard]] Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const;
  // The texture's asset key, or "" when there is none.
  [[nodiscard]] std::string GetTexture(std::string_view name) const;

  // Every value by name, for the renderer to hand to the shader.
  [[nodiscard]] const Properties& AllProperties() const { return properties_; }

 private:
  void Set(std::string_view name, Value value);
  template <typename T>
  [[nodiscard]] const T* Find(std::string_view name) const {
    const auto it = properties_.find(name);
    return it == properties_.end() ? nullptr : std::get_if<T>(&it->second);
  }

  std::string shaderName_;
  std::string name_;
  Properties properties_;
};

}  // namespace engine
