#pragma once
// The text a widget shows. Components that fill in texts (translations, counters,
// captions) talk to this holder only; the drawing widget of the interface layer
// derives from it, or takes its place, and reads Text() when it lays out.

#include <string>
#include <utility>

#include "engine/scene/component.h"

namespace engine {

class TextLabel : public Component {
 public:
  TextLabel() = default;
  explicit TextLabel(std::string text) : text_(std::move(text)) {}

  // The text may carry line feeds and size tags; the widget interprets them.
  virtual void SetText(std::string text) { text_ = std::move(text); }
  [[nodiscard]] const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
