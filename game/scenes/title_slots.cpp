#include "game/scenes/title_slots.h"

#include <array>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"

#include "game/scenes/model_kit.h"
#include "game/ui/slot_picture.h"
#include "game/ui/title_screen.h"
#include "game/widgets/translatable.h"
#include "game/widgets/widget_kit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using kit::Rgb;
using namespace widgets;

// The cards stand between the panel's heading and the delete buttons, whose row
// keeps clear of the bottom edge, where a small child's wrist rests; each delete
// button keeps a gap from its card, so a tap meant for one never lands on the other.
constexpr float kCardTop = 190.0f;
constexpr float kCardWidth = 480.0f;
constexpr float kCardSpacing = 540.0f;
constexpr Vector2 kDeleteSize{320.0f, 120.0f};
constexpr float kDeleteBottom = 90.0f;
constexpr float kDeleteGap = 40.0f;
constexpr float kCardBottom = kDeleteBottom + kDeleteSize.y + kDeleteGap;
// The card's head: the picture at its left, the game's name beside it.
constexpr float kInset = 20.0f;
constexpr Vector2 kPictureSize{150.0f, 84.0f};
constexpr float kHeadHeight = 90.0f;
constexpr float kHeadGap = 10.0f;

const engine::Color kCardBlue = Rgb(86, 150, 210);
const engine::Color kDeleteFill = Rgb(240, 199, 166);
// The frame around the game in play.
const engine::Color kMarkerYellow = Rgb(240, 228, 66);

// As tall as the space between the heading and the delete row, at x.
engine::RectTransform& StretchToColumn(engine::RectTransform& rect, float x) {
  rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  rect.SetAnchoredPosition({x, (kCardBottom - kCardTop) / 2.0f});
  rect.SetSizeDelta({kCardWidth, -(kCardTop + kCardBottom)});
  return rect;
}

void BuildSparkles(GameObject& slot, TitleScreen& title, std::size_t index) {
  engine::RectTransform& sparkles = Fill(slot, "Sparkles");
  // At the corners, the top two under the card's head.
  const float top = -(kInset + kHeadHeight + 40.0f);
  constexpr float kSide = 45.0f;
  const std::array<std::pair<Vector2, Vector2>, 4> kAt = {
      std::pair{kTopLeft, Vector2{kSide, top}}, std::pair{kTopRight, Vector2{-kSide, top}},
      std::pair{Vector2{0.0f, 0.0f}, Vector2{kSide, 45.0f}},
      std::pair{Vector2{1.0f, 0.0f}, Vector2{-kSide, 45.0f}}};
  for (std::size_t i = 0; i < kAt.size(); ++i) {
    Icon(sparkles.Owner(), "Spark" + std::to_string(i + 1), IconKey("Star"), kAt[i].first,
         kAt[i].second, {64.0f, 64.0f});
  }
  title.sparkles[index] = sparkles.Owner();
}

// The picture of the furthest place reached, and the game's name beside it.
void BuildHead(GameObject& card, TitleScreen& title, std::size_t index) {
  engine::RectTransform& picture =
      Place(card, "Picture", kTopLeft,
            {kInset + kPictureSize.x / 2.0f, -kInset - kHeadHeight / 2.0f}, kPictureSize);
  Box(picture, engine::Color::White()).SetPreserveAspect(true);
  title.slotPictures[index] = picture.Owner().AddComponent<SlotPicture>();
  const float nameWidth = kCardWidth - 3.0f * kInset - kPictureSize.x;
  engine::RectTransform& name =
      Place(card, "Name", kTopRight, {-kInset - nameWidth / 2.0f, -kInset - kHeadHeight / 2.0f},
            {nameWidth, kHeadHeight});
  Label(name, 48.0f);
  name.Owner().AddComponent<Translatable>("Saveslot " + std::to_string(index + 1));
}

void BuildConfirmation(GameObject& panel, TitleScreen& title, std::size_t index, float x) {
  engine::RectTransform& popup =
      StretchToColumn(Place(panel, "Confirm" + std::to_string(index + 1), kCentre, {}, {}), x);
  Box(popup, kInk, true);
  popup.Owner().AddComponent<engine::CanvasGroup>();
  engine::RectTransform& face = Fill(popup.Owner(), "Face", 6.0f);
  Box(face, kCream);
  engine::RectTransform& question =
      Place(popup.Owner(), "Question", kTop, {0.0f, -150.0f}, {440.0f, 260.0f});
  Label(question, 44.0f).SetWrap(true);
  question.Owner().AddComponent<Translatable>("Delete saveslot?");
  engine::Button& yes =
      FilledButton(popup.Owner(), "Yes", kBottom, {-110.0f, 100.0f}, {200.0f, 140.0f}, kDeleteFill);
  IconCaption(yes.Owner(), "Yes", "Yes", 44.0f, 140.0f);
  title.Bind(yes, [&title] { title.DeleteSaveslot(); });
  engine::Button& no = FilledButton(popup.Owner(), "No", kBottom, {110.0f, 100.0f},
                                    {200.0f, 140.0f}, Rgb(166, 221, 206));
  IconCaption(no.Owner(), "No", "No", 44.0f, 140.0f);
  title.Bind(no, [&title] { title.CancelDeleteSaveslot(); });
  title.popupsAreYouSure[index] = popup.Owner();
}

void BuildCard(GameObject& panel, TitleScreen& title, std::size_t i, float x) {
  const int slot = static_cast<int>(i);
  engine::Button& button =
      FilledButton(panel, "Slot" + std::to_string(i + 1), kCentre, {}, {}, kCardBlue);
  StretchToColumn(*button.Owner().GetComponent<engine::RectTransform>(), x);
  title.Bind(button, [&title, slot] { title.SelectSaveslot(slot); });
  GameObject& card = button.Owner();
  engine::RectTransform& marker = Fill(card, "Selected", -14.0f);
  marker.Owner().SetSiblingIndex(0);
  Box(marker, kMarkerYellow);
  title.indicatorsIsSelected[i] = marker.Owner();
  BuildHead(card, title, i);
  // Under the head, inset from the card's other edges.
  engine::RectTransform& summary = Fill(card, "Summary", kInset);
  constexpr float kSummaryTop = kInset + kHeadHeight + kHeadGap;
  summary.SetAnchoredPosition({0.0f, (kInset - kSummaryTop) / 2.0f});
  summary.SetSizeDelta({-2.0f * kInset, -(kSummaryTop + kInset)});
  engine::TextWidget& text = Label(summary, 38.0f, title.colorBlue);
  text.SetLineSpacing(0.95f);
  title.slotTxts[i] = text;
  BuildSparkles(card, title, i);

  engine::Button& remove =
      FilledButton(panel, "Delete" + std::to_string(i + 1), kBottom,
                   {x, kDeleteBottom + kDeleteSize.y / 2.0f}, kDeleteSize, kDeleteFill);
  IconCaption(remove.Owner(), "Delete", "Delete", 44.0f, kDeleteSize.y);
  title.Bind(remove, [&title, slot] { title.AskToDeleteSaveslot(slot); });
  title.deleteButtons[i] = remove.Owner();
}

}  // namespace

void BuildSaveslotCards(GameObject& panel, TitleScreen& title) {
  for (std::size_t i = 0; i < TitleScreen::kSlotCount; ++i)
    BuildCard(panel, title, i, (static_cast<float>(i) - 1.0f) * kCardSpacing);
  for (std::size_t i = 0; i < TitleScreen::kSlotCount; ++i)
    BuildConfirmation(panel, title, i, (static_cast<float>(i) - 1.0f) * kCardSpacing);
}

}  // namespace game
