/*
 * Builds the gate's card in two sets of widgets sharing one space: the question with its answer
 * and number pad, and the wait with its countdown. The gate component receives the texts and both
 * sets as lists, so it can swap one for the other. Key presses go through the title's Bind to the
 * gate, and the finished gate is closed and then handed to the title.
 */
#include "game/scenes/title_gate.h"

#include <string>

#include "engine/scene/game_object.h"

#include "game/ui/parental_gate.h"
#include "game/ui/title_screen.h"
#include "game/widgets/widget_kit.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using namespace widgets;

namespace {

constexpr Vector2 kCardSize{1300.0f, 960.0f};

// The wait after two wrong answers: a calm heading and line where the question
// was, and the seconds left in big digits where the pad was; hidden until then.
void BuildWait(GameObject& card, ParentalGate& gate) {
  engine::RectTransform& heading = Place(card, "Break", kTop, {0.0f, -110.0f}, {900.0f, 110.0f});
  gate.breakTxt = Label(heading, 64.0f);
  engine::RectTransform& line = Place(card, "Wait", kTop, {0.0f, -235.0f}, {1160.0f, 100.0f});
  gate.waitTxt = Label(line, 50.0f);
  engine::RectTransform& countdown =
      Place(card, "Countdown", kCentre, {0.0f, -90.0f}, {760.0f, 320.0f});
  gate.countdownTxt = Label(countdown, 200.0f);
  // The list holds the three objects themselves, so a widget added to the wait must join it too,
  // or it would not be hidden here.
  gate.waitParts = {heading.Owner(), line.Owner(), countdown.Owner()};
  for (const auto& part : gate.waitParts) part->SetActive(false);
}

}  // namespace

// The grown-ups' question over everything, with a number pad.
void BuildParentalGate(GameObject& canvas, TitleScreen& title) {
  engine::CanvasGroup& group = Panel(canvas, "Gate");
  GameObject& gateObject = group.Owner();
  auto& gate = gateObject.AddComponent<ParentalGate>();
  gate.group = group;
  Box(*gateObject.GetComponent<engine::RectTransform>(), {0.0f, 0.0f, 0.0f, 0.55f}, true);
  engine::RectTransform& card = Place(gateObject, "Card", kCentre, {0.0f, 0.0f}, kCardSize);
  Box(card, kInk, true);
  Box(Fill(card.Owner(), "Face", 6.0f), kCream);
  // The way back at the top left, as on every screen; the question beside it.
  constexpr Vector2 kBackAt{30.0f + kBackSize.x / 2.0f, -30.0f - kBackSize.y / 2.0f};
  engine::Button& close = BackButton(card.Owner(), "Close", kTopLeft, kBackAt);
  // The buttons' actions hold this reference rather than the gate itself, and test it at every
  // press, so a press with no gate behind it does nothing.
  engine::Ref<ParentalGate> gateRef = gate;
  title.Bind(close, [gateRef] {
    if (gateRef) gateRef->Close();
  });
  // Back covers 30 to 30 + its width, so the question starts 20 beyond it and ends 40 short of the
  // card's right edge. Place takes the centre, hence the half width added below.
  constexpr float kQuestionLeft = 50.0f + kBackSize.x;
  constexpr float kQuestionWidth = kCardSize.x - kQuestionLeft - 40.0f;
  engine::RectTransform& question =
      Place(card.Owner(), "Question", kTopLeft, {kQuestionLeft + kQuestionWidth / 2.0f, -120.0f},
            {kQuestionWidth, 190.0f});
  gate.questionTxt = Label(question, 50.0f);
  gate.questionTxt->SetWrap(true);
  engine::RectTransform& answer =
      Place(card.Owner(), "Answer", kTop, {0.0f, -275.0f}, {400.0f, 100.0f});
  Box(answer, engine::Color::White());
  gate.answerTxt = Label(Fill(answer.Owner(), "Text"), 72.0f);

  engine::RectTransform& pad =
      Place(card.Owner(), "Pad", kCentre, {0.0f, -130.0f}, {760.0f, 540.0f});
  for (int digit = 0; digit <= 9; ++digit) {
    // 1 to 9 in rows of four, then 0 beside 9, before the erase and OK keys.
    const int slot = digit == 0 ? 9 : digit - 1;
    // Slots count from the top left, four to a row. Digit 5 has slot 4, column 0 of row 1, at
    // (-270, 0); digit 0 has slot 9, column 1 of row 2, at (-90, -170). Erase and OK take the two
    // slots left in that row, at x 90 and 270.
    const Vector2 at{(static_cast<float>(slot % 4) - 1.5f) * 180.0f,
                     (1.0f - static_cast<float>(slot / 4)) * 170.0f};
    engine::Button& key =
        FilledButton(pad.Owner(), std::to_string(digit), kCentre, at, {160.0f, 150.0f}, kSecondary);
    Caption(key.Owner(), std::to_string(digit), 72.0f, false);
    title.Bind(key, [gateRef, digit] {
      if (gateRef) gateRef->PressDigit(digit);
    });
  }
  engine::Button& erase = FilledButton(pad.Owner(), "Erase", kCentre, {0.5f * 180.0f, -170.0f},
                                       {160.0f, 150.0f}, kSecondary);
  Icon(erase.Owner(), "Icon", IconKey("Erase"), kCentre, {}, {104.0f, 104.0f});
  title.Bind(erase, [gateRef] {
    if (gateRef) gateRef->Erase();
  });
  engine::Button& ok = FilledButton(pad.Owner(), "OK", kCentre, {1.5f * 180.0f, -170.0f},
                                    {160.0f, 150.0f}, kPrimary);
  Caption(ok.Owner(), "OK", 60.0f, false);
  title.Bind(ok, [gateRef] {
    if (gateRef) gateRef->Confirm();
  });

  BuildWait(card.Owner(), gate);
  gate.questionParts = {question.Owner(), answer.Owner(), pad.Owner()};
  // Closing comes last, when the texts and both lists of parts are set.
  gate.Close();
  title.parentalGate = gate;
}

}  // namespace game
