#pragma once
// The grown-ups' question before any link out: a multiplication written in words
// in the current language ("What is seven times thirteen?"), answered on a number
// pad. Every opening asks a fresh question; a wrong answer closes the gate, and
// only the right one lets the link through. The keyboard's digits and backspace
// work the pad as well.

#include <functional>
#include <random>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text_widget.h"

namespace game {

struct GateQuestion {
  int a = 0;  // 3 to 9
  int b = 0;  // 11 to 19
  [[nodiscard]] int Answer() const { return a * b; }
};

// The question in words, in the current language.
[[nodiscard]] std::string GateQuestionText(const GateQuestion& question);

class ParentalGate final : public engine::Component {
 public:
  static constexpr std::size_t kMaxDigits = 3;

  // Asks a fresh question; `onPassed` runs once, after a right answer.
  void Open(std::function<void()> onPassed);
  void Close();
  void PressDigit(int digit);
  void Erase();
  // A right answer closes the gate and lets the link through; a wrong one (or
  // none) only closes it.
  void Confirm();

  [[nodiscard]] bool IsOpen() const { return open_; }
  [[nodiscard]] const GateQuestion& Question() const { return question_; }
  [[nodiscard]] const std::string& Entered() const { return entered_; }
  // For tests: the questions follow from this seed.
  void Seed(unsigned seed) { random_.seed(seed); }

  // Designer data.
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::TextWidget> questionTxt;
  engine::Ref<engine::TextWidget> answerTxt;

 protected:
  void OnUpdate() override;

 private:
  void Show(bool on);
  void ShowEntered();

  std::mt19937 random_{std::random_device{}()};
  GateQuestion question_;
  std::string entered_;
  std::function<void()> onPassed_;
  bool open_ = false;
};

}  // namespace game
