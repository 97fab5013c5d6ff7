#pragma once
// The five story screens the story transition streams in, one per difficulty, as
// templates by key ("Stories/0" to "Stories/4"). Each is a full-screen rect with
// a canvas group and an animator whose trigger "play" starts its 16.5 s tale and
// "reset" puts it back to its first picture. A tale is told in picture layers
// (the place, the skunks, the friend, the stink cloud, the joy at the end) that
// the animation moves, and in three captions shown in turn.

#include <string>

namespace engine {
class AssetCatalog;
}

namespace game {

inline constexpr int kStoryScreenCount = 5;
inline constexpr float kStorySeconds = 16.5f;

// "Stories/0" to "Stories/4".
[[nodiscard]] std::string StoryScreenTemplate(int difficulty);
// The translation key of caption 1 to 3 of a difficulty's story: "Story Junior 2".
[[nodiscard]] std::string StoryCaptionKey(int difficulty, int caption);
// The catalog key of one picture layer: "Pictures/Stories/0/Cloud".
[[nodiscard]] std::string StoryLayerKey(int difficulty, const char* layer);

void RegisterStoryScreenTemplates(engine::AssetCatalog& catalog);

}  // namespace game
