#include "game/scenes/title_slots.h"

#include <array>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"

#include "game/scenes/model_kit.h"
#include "game/ui/slot_picture.h"
#include "game/ui/title_screen.h"
#include "game/widgets/screen_shape.h"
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
// Upright, the heading sits lower, under Back, and the three columns are narrower.
struct SlotColumns {
  float cardTop;
  float cardWidth;
  float spacing;
  float confirmWidth;
};
constexpr SlotColumns kWideColumns{190.0f, 480.0f, 540.0f, 480.0f};
constexpr SlotColumns kUprightColumns{340.0f, 320.0f, 345.0f, 1020.0f};
constexpr Vector2 kDeleteSize{320.0f, 120.0f};
constexpr float kDeleteBottom = 90.0f;
constexpr float kDeleteGap = 40.0f;
constexpr float kCardBottom = kDeleteBottom + kDeleteSize.y + kDeleteGap;
// The card's head: the picture at its left and the game's name beside it, or,
// on a narrow upright card, the name under the picture.
constexpr float kInset = 20.0f;
constexpr Vector2 kPictureSize{150.0f, 84.0f};
constexpr float kHeadHeight = 90.0f;
constexpr float kNameHeight = 70.0f;
constexpr float kHeadGap = 10.0f;
// The confirmation's answers: room beside each tick and cross for "Nein" and "Non".
constexpr Vector2 kAnswerSize{210.0f, 120.0f};

const engine::Color kCardBlue = Rgb(86, 150, 210);
const engine::Color kDeleteFill = Rgb(240, 199, 166);
// The frame around the game in play.
const engine::Color kMarkerYellow = Rgb(240, 228, 66);

const SlotColumns& ColumnsFor(ScreenShape shape) {
  return shape == ScreenShape::Upright ? kUprightColumns : kWideColumns;
}

float ColumnX(std::size_t index, const SlotColumns& columns) {
  return (static_cast<float>(index) - 1.0f) * columns.spacing;
}

// As tall as the space between the heading and the delete row, `width` wide at x.
void StretchToColumn(engine::RectTransform& rect, float x, float width, float top) {
  rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  rect.SetAnchoredPosition({x, (kCardBottom - top) / 2.0f});
  rect.SetSizeDelta({width, -(top + kCardBottom)});
}

// Lays `rect` out in its column at every shape; the confirmation spans all three
// columns when they are narrow.
void FollowColumn(engine::RectTransform& rect, std::size_t index, bool confirmation) {
  engine::Ref<engine::RectTransform> target = rect;
  OnEveryShape(rect.Owner(), [target, index, confirmation](ScreenShape shape) {
    engine::RectTransform* placed = target.Get();
    if (!placed) return;
    const SlotColumns& columns = ColumnsFor(shape);
    const bool spansAll = confirmation && shape == ScreenShape::Upright;
    StretchToColumn(*placed, spansAll ? 0.0f : ColumnX(index, columns),
                    confirmation ? columns.confirmWidth : columns.cardWidth, columns.cardTop);
  });
}

void BuildSparkles(GameObject& slot, TitleScreen& title, std::size_t index) {
  engine::RectTransform& sparkles = Fill(slot, "Sparkles");
  // At the corners, the top two under the card's head at either shape.
  const float top = -(kInset + kPictureSize.y + kHeadGap + kNameHeight + 40.0f);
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

// The picture of the furthest place reached, and the game's name beside it, or
// under it on a narrow card.
void BuildHead(GameObject& card, TitleScreen& title, std::size_t index) {
  engine::RectTransform& picture = Place(card, "Picture", kTopLeft, {}, kPictureSize);
  Box(picture, engine::Color::White()).SetPreserveAspect(true);
  title.slotPictures[index] = picture.Owner().AddComponent<SlotPicture>();
  engine::RectTransform& name = Place(card, "Name", kTopRight, {}, {});
  Label(name, 48.0f);
  name.Owner().AddComponent<Translatable>("Saveslot " + std::to_string(index + 1));
  engine::Ref<engine::RectTransform> pictureRef = picture;
  engine::Ref<engine::RectTransform> nameRef = name;
  OnEveryShape(card, [pictureRef, nameRef](ScreenShape shape) {
    if (!pictureRef || !nameRef) return;
    const float cardWidth = ColumnsFor(shape).cardWidth;
    if (shape == ScreenShape::Upright) {
      Placement{kTop, kTop, kCentre, {0.0f, -kInset - kPictureSize.y / 2.0f}, kPictureSize}.ApplyTo(
          *pictureRef.Get());
      Placement{kTop,
                kTop,
                kCentre,
                {0.0f, -kInset - kPictureSize.y - kHeadGap - kNameHeight / 2.0f},
                {cardWidth - 2.0f * kInset, kNameHeight}}
          .ApplyTo(*nameRef.Get());
      return;
    }
    const float nameWidth = cardWidth - 3.0f * kInset - kPictureSize.x;
    Placement{kTopLeft,
              kTopLeft,
              kCentre,
              {kInset + kPictureSize.x / 2.0f, -kInset - kHeadHeight / 2.0f},
              kPictureSize}
        .ApplyTo(*pictureRef.Get());
    Placement{kTopRight,
              kTopRight,
              kCentre,
              {-kInset - nameWidth / 2.0f, -kInset - kHeadHeight / 2.0f},
              {nameWidth, kHeadHeight}}
        .ApplyTo(*nameRef.Get());
  });
}

// The summary under the head, inset from the card's other edges.
void BuildSummary(GameObject& card, TitleScreen& title, std::size_t index) {
  engine::RectTransform& summary = Fill(card, "Summary", kInset);
  engine::TextWidget& text = Label(summary, 44.0f, title.colorBlue);
  text.SetLineSpacing(0.95f);
  // White summaries (the slot in play, a complete one) read by a navy outline.
  text.SetOutlineWidth(kLegibleOutline);
  title.slotTxts[index] = text;
  engine::Ref<engine::RectTransform> target = summary;
  OnEveryShape(card, [target](ScreenShape shape) {
    if (!target) return;
    const float head =
        shape == ScreenShape::Upright ? kPictureSize.y + kHeadGap + kNameHeight : kHeadHeight;
    const float top = kInset + head + kHeadGap;
    target->SetAnchoredPosition({0.0f, (kInset - top) / 2.0f});
    target->SetSizeDelta({-2.0f * kInset, -(top + kInset)});
  });
}

void BuildConfirmation(GameObject& panel, TitleScreen& title, std::size_t index) {
  engine::RectTransform& popup =
      Place(panel, "Confirm" + std::to_string(index + 1), kCentre, {}, {});
  FollowColumn(popup, index, true);
  Box(popup, kInk, true);
  popup.Owner().AddComponent<engine::CanvasGroup>();
  engine::RectTransform& face = Fill(popup.Owner(), "Face", 6.0f);
  Box(face, kCream);
  engine::RectTransform& question =
      Place(popup.Owner(), "Question", kTop, {0.0f, -150.0f}, {440.0f, 260.0f});
  Label(question, 44.0f).SetWrap(true);
  question.Owner().AddComponent<Translatable>("Delete saveslot?");
  engine::Button& yes =
      FilledButton(popup.Owner(), "Yes", kBottom, {-115.0f, 100.0f}, kAnswerSize, kDeleteFill);
  IconCaption(yes.Owner(), "Yes", "Yes", 44.0f, kAnswerSize.y);
  title.Bind(yes, [&title] { title.DeleteSaveslot(); });
  engine::Button& no =
      FilledButton(popup.Owner(), "No", kBottom, {115.0f, 100.0f}, kAnswerSize, Rgb(166, 221, 206));
  IconCaption(no.Owner(), "No", "No", 44.0f, kAnswerSize.y);
  title.Bind(no, [&title] { title.CancelDeleteSaveslot(); });
  title.popupsAreYouSure[index] = popup.Owner();
}

engine::Button& BuildCard(GameObject& panel, TitleScreen& title, std::size_t i) {
  const int slot = static_cast<int>(i);
  engine::Button& button =
      FilledButton(panel, "Slot" + std::to_string(i + 1), kCentre, {}, {}, kCardBlue);
  FollowColumn(*button.Owner().GetComponent<engine::RectTransform>(), i, false);
  title.Bind(button, [&title, slot] { title.SelectSaveslot(slot); });
  GameObject& card = button.Owner();
  engine::RectTransform& marker = Fill(card, "Selected", -14.0f);
  marker.Owner().SetSiblingIndex(0);
  Box(marker, kMarkerYellow);
  title.indicatorsIsSelected[i] = marker.Owner();
  BuildHead(card, title, i);
  BuildSummary(card, title, i);
  BuildSparkles(card, title, i);

  engine::Button& remove =
      FilledButton(panel, "Delete" + std::to_string(i + 1), kBottom, {}, kDeleteSize, kDeleteFill);
  IconCaption(remove.Owner(), "Delete", "Delete", 44.0f, kDeleteSize.y);
  engine::Ref<engine::RectTransform> removeRect =
      *remove.Owner().GetComponent<engine::RectTransform>();
  OnEveryShape(remove.Owner(), [removeRect, i](ScreenShape shape) {
    if (removeRect)
      removeRect->SetAnchoredPosition(
          {ColumnX(i, ColumnsFor(shape)), kDeleteBottom + kDeleteSize.y / 2.0f});
  });
  title.Bind(remove, [&title, slot] { title.AskToDeleteSaveslot(slot); });
  title.deleteButtons[i] = remove.Owner();
  return button;
}

}  // namespace

void BuildSaveslotCards(GameObject& panel, TitleScreen& title) {
  std::array<engine::Ref<engine::Button>, TitleScreen::kSlotCount> slots{};
  for (std::size_t i = 0; i < TitleScreen::kSlotCount; ++i) slots[i] = BuildCard(panel, title, i);
  // The arrows go along the row of slots; the keys start on the first.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    slots[i]->SetNavigation({{},
                             {},
                             i > 0 ? slots[i - 1] : engine::Ref<engine::Button>{},
                             i + 1 < slots.size() ? slots[i + 1] : engine::Ref<engine::Button>{}});
  }
  title.firstSelected[1] = slots[0];
  for (std::size_t i = 0; i < TitleScreen::kSlotCount; ++i) BuildConfirmation(panel, title, i);
}

}  // namespace game
