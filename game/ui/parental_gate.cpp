/*
 * Asks a multiplication and runs a stored callback if the typed answer is right. Open draws the
 * question and stores the callback, the pad or the keyboard edits entered_, and Confirm compares
 * and closes. open_ decides whether input counts, so digits, erasing and confirming do nothing on
 * a closed gate.
 */
#include "game/ui/parental_gate.h"

#include <utility>

#include "engine/input/input_system.h"
#include "engine/input/keyboard.h"
#include "engine/scene/world.h"

#include "game/audio/audio_manager.h"
#include "game/state/translations.h"

namespace game {
namespace {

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
  // The products run from 3 * 11 = 33 to 9 * 19 = 171, so every answer fits in kMaxDigits.
  question_.a = std::uniform_int_distribution<int>(3, 9)(random_);
  question_.b = std::uniform_int_distribution<int>(11, 19)(random_);
  entered_.clear();
  onPassed_ = std::move(onPassed);
  if (questionTxt) questionTxt->SetText(GateQuestionText(question_));
  ShowEntered();
  Show(true);
}

void ParentalGate::Close() {
  onPassed_ = nullptr;
  entered_.clear();
  Show(false);
}

void ParentalGate::PressDigit(int digit) {
  if (!open_ || digit < 0 || digit > 9 || entered_.size() >= kMaxDigits) return;
  if (AudioManager* audio = AudioManager::current.Get()) audio->PlayButtonSound();
  entered_ += static_cast<char>('0' + digit);
  ShowEntered();
}

void ParentalGate::Erase() {
  if (!open_ || entered_.empty()) return;
  entered_.pop_back();
  ShowEntered();
}

void ParentalGate::Confirm() {
  if (!open_) return;
  // The empty check comes first because std::stoi throws on an empty string. PressDigit admits at
  // most three digits, so the number can't overflow.
  const bool right = !entered_.empty() && std::stoi(entered_) == question_.Answer();
  // Taken out before Close clears onPassed_ and run after it, so the callback finds the gate
  // closed and may open it anew.
  std::function<void()> passed = right ? std::move(onPassed_) : nullptr;
  Close();
  if (passed) passed();
}

void ParentalGate::OnUpdate() {
  const engine::Keyboard* keyboard = open_ ? GetWorld().Input().GetKeyboard() : nullptr;
  if (!keyboard) return;
  for (int digit = 0; digit <= 9; ++digit) {
    // Relies on the digit keys having consecutive values from Digit0 on.
    const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + digit);
    if (keyboard->GetKey(key).WasPressedThisFrame()) PressDigit(digit);
  }
  if (keyboard->GetKey(engine::Key::Backspace).WasPressedThisFrame()) Erase();
}

void ParentalGate::Show(bool on) {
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
