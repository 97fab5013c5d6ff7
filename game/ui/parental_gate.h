#pragma once
// The grown-ups' question before any link out: a multiplication written in words
// in the current language ("What is seven times thirteen?"), answered on a number
// pad. Every opening asks a fresh question; a wrong answer closes the gate, and
// only the right one lets the link through. Two wrong answers in a row bring a
// wait of 30 seconds of game time before the next question, shown as a calm
// countdown, so that the same guess typed over and over gets through no faster
// than a grown-up reads. The keyboard's digits and backspace work the pad as well.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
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

// The wrong answers in a row and the wait they brought. The world keeps them for
// the whole run, so closing the gate or leaving the title screen clears neither.
struct GateMisses {
  int inARow = 0;
  double waitUntil = 0.0;  // game time
};

class ParentalGate final : public engine::Component {
 public:
  static constexpr std::size_t kMaxDigits = 3;
  static constexpr int kMissesBeforeWait = 2;
  static constexpr double kWaitSeconds = 30.0;

  // Asks a fresh question, or shows the countdown while a wait is on; `onPassed`
  // runs once, after a right answer.
  void Open(std::function<void()> onPassed);
  void Close();
  void PressDigit(int digit);
  void Erase();
  // A right answer closes the gate and lets the link through; a wrong one (or
  // none) only closes it, or, the second in a row, starts the wait.
  void Confirm();

  [[nodiscard]] bool IsOpen() const { return open_; }
  // The countdown shows instead of the question and the pad.
  [[nodiscard]] bool IsWaiting() const { return waiting_; }
  // Whole seconds, rounded up, until the next question may be asked; 0 for none.
  [[nodiscard]] int SecondsToWait() const;
  [[nodiscard]] const GateQuestion& Question() const { return question_; }
  [[nodiscard]] const std::string& Entered() const { return entered_; }
  // For tests: the questions follow from this seed.
  void Seed(unsigned seed) { random_.seed(seed); }

  // Designer data.
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::TextWidget> questionTxt;
  engine::Ref<engine::TextWidget> answerTxt;
  engine::Ref<engine::TextWidget> breakTxt;
  engine::Ref<engine::TextWidget> waitTxt;
  engine::Ref<engine::TextWidget> countdownTxt;
  // Shown while a question is asked (the question, the answer, the pad), and
  // during a wait (its heading, its words and the countdown).
  std::vector<engine::Ref<engine::GameObject>> questionParts;
  std::vector<engine::Ref<engine::GameObject>> waitParts;

 protected:
  void OnUpdate() override;

 private:
  void Show(bool on);
  void AskQuestion();
  void ShowWait();
  void ShowCountdown();
  void ShowParts(bool waiting);
  void ShowEntered();
  [[nodiscard]] GateMisses& Misses();

  std::mt19937 random_{std::random_device{}()};
  GateQuestion question_;
  std::string entered_;
  std::function<void()> onPassed_;
  bool open_ = false;
  bool waiting_ = false;
};

}  // namespace game
