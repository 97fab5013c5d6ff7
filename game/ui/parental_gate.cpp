/*
 * Runs the gate as a small state machine over open_ and waiting_. Open leads either to a question
 * or to the countdown; digits from the pad or the keyboard gather in entered_, and Confirm judges
 * them. A right answer runs the stored callback, a first miss closes the gate, and a second starts
 * the wait, which OnUpdate watches until it can ask again.
 */
#include "game/ui/parental_gate.h"

#include <cmath>
#include <utility>

#include "engine/input/input_system.h"
#include "engine/input/keyboard.h"
#include "engine/scene/world.h"

#include "game/audio/audio_manager.h"
#include "game/state/translations.h"
#include "game/ui/level_result.h"

namespace game {
namespace {

// Text without the mark stays as it is. Marks are found by name, so a translation may put {b}
// before {a}.
void ReplaceFirst(std::string& text, std::string_view mark, const std::string& with) {
  const std::size_t at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), with);
}

std::string NumberWord(int number) {
  return Translations::GetStringValue("Number " + std::to_string(number));
}

}  // namespace

std::string GateQuestionText(const GateQuestion& question) {
  std::string text = Translations::GetStringValue("Gate question");
  ReplaceFirst(text, "{a}", NumberWord(question.a));
  ReplaceFirst(text, "{b}", NumberWord(question.b));
  return text;
}

void ParentalGate::Open(std::function<void()> onPassed) {
  onPassed_ = std::move(onPassed);
  Show(true);
  if (SecondsToWait() > 0) {
    ShowWait();
  } else {
    AskQuestion();
  }
}

void ParentalGate::Close() {
  // Dropping the callback means that a gate closed without a right answer can no longer let its
  // link through. waiting_ may keep its old value, since the next Open sets it through ShowParts.
  onPassed_ = nullptr;
  entered_.clear();
  Show(false);
}

void ParentalGate::PressDigit(int digit) {
  // Three digits hold the largest answer, 9 * 19 = 171, and keep the number well within what
  // std::stoi can take.
  if (!open_ || waiting_ || digit < 0 || digit > 9 || entered_.size() >= kMaxDigits) return;
  if (AudioManager* audio = AudioManager::current.Get()) audio->PlayButtonSound();
  entered_ += static_cast<char>('0' + digit);
  ShowEntered();
}

void ParentalGate::Erase() {
  if (!open_ || waiting_ || entered_.empty()) return;
  entered_.pop_back();
  ShowEntered();
}

void ParentalGate::Confirm() {
  if (!open_ || waiting_) return;
  GateMisses& misses = Misses();
  // The empty check has to come first, because std::stoi throws on an empty string. Leading zeros
  // do no harm: for 7 times 13 both 91 and 091 pass.
  if (!entered_.empty() && std::stoi(entered_) == question_.Answer()) {
    misses.inARow = 0;
    // Taken out before Close, which clears the member. The gate is already shut when the callback
    // runs, so the callback may open it again.
    std::function<void()> passed = std::move(onPassed_);
    Close();
    if (passed) passed();
    return;
  }
  // An empty answer counts as a miss too. The first miss makes 1 and closes the gate; the second
  // makes 2 and falls through to the wait.
  if (++misses.inARow < kMissesBeforeWait) {
    Close();
    return;
  }
  // The gate stays open to say why no question comes, and asks again after the wait.
  misses.inARow = 0;
  // A point in game time and not a counter, so the wait runs on while the gate is closed: a miss
  // at 100 ends at 130.
  misses.waitUntil = GetWorld().Clock().Time() + kWaitSeconds;
  ShowWait();
}

int ParentalGate::SecondsToWait() const {
  // No record yet means no wait. Part seconds round up, so 29.2 left shows as 30.
  const GateMisses* misses = GetWorld().Extensions().Find<GateMisses>();
  const double left = misses ? misses->waitUntil - GetWorld().Clock().Time() : 0.0;
  // The clock adds up steps of 1/30 s, which are not exact in binary: a
  // millionth of a second over a whole one is that whole one.
  return left > 0.0 ? static_cast<int>(std::ceil(left - 1e-6)) : 0;
}

void ParentalGate::OnUpdate() {
  if (!open_) return;
  if (waiting_) {
    if (SecondsToWait() > 0) {
      ShowCountdown();
    } else {
      AskQuestion();
    }
    return;
  }
  const engine::Keyboard* keyboard = GetWorld().Input().GetKeyboard();
  if (!keyboard) return;
  for (int digit = 0; digit <= 9; ++digit) {
    // Needs the keys Digit0 to Digit9 to have consecutive values.
    const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + digit);
    if (keyboard->GetKey(key).WasPressedThisFrame()) PressDigit(digit);
  }
  if (keyboard->GetKey(engine::Key::Backspace).WasPressedThisFrame()) Erase();
}

void ParentalGate::AskQuestion() {
  // The order of the two draws is part of what a seed gives: swapping them would change the
  // questions.
  question_.a = std::uniform_int_distribution<int>(3, 9)(random_);
  question_.b = std::uniform_int_distribution<int>(11, 19)(random_);
  entered_.clear();
  if (questionTxt) questionTxt->SetText(GateQuestionText(question_));
  ShowEntered();
  ShowParts(false);
}

void ParentalGate::ShowWait() {
  entered_.clear();
  if (breakTxt) breakTxt->SetText(Translations::GetStringValue("Gate break"));
  if (waitTxt) waitTxt->SetText(Translations::GetStringValue("Gate wait"));
  ShowCountdown();
  ShowParts(true);
}

void ParentalGate::ShowCountdown() {
  if (countdownTxt) countdownTxt->SetText(PlayTimeText(SecondsToWait()));
}

void ParentalGate::ShowParts(bool waiting) {
  waiting_ = waiting;
  for (const auto& part : questionParts) {
    if (part) part->SetActive(!waiting);
  }
  for (const auto& part : waitParts) {
    if (part) part->SetActive(waiting);
  }
}

GateMisses& ParentalGate::Misses() { return GetWorld().Extensions().Get<GateMisses>(); }

void ParentalGate::Show(bool on) {
  // Set even without a group, so the gate's logic does not depend on its picture.
  open_ = on;
  if (!group) return;
  group->SetAlpha(on ? 1.0f : 0.0f);
  group->SetBlocksInput(on);
  group->SetInteractable(on);
}

void ParentalGate::ShowEntered() {
  if (answerTxt) answerTxt->SetText(entered_.empty() ? "?" : entered_);
}

}  // namespace game
