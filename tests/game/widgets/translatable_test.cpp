/*
 * Checks when a text label receives its translation: as its component is enabled, or on a call to
 * Translate, but not on a language change alone. The fixture writes a small key list and two
 * languages as resources, and Translatable looks its key up in the current one. The language is
 * state shared by the whole program, so the fixture resets it before and after each test.
 */
#include "game/widgets/translatable.h"

#include <gtest/gtest.h>

#include "engine/ui/text_label.h"

#include "game/state/translations.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_assets.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::GameObject;
using engine::TextLabel;
using game::Translatable;
using game::Translations;

// The numbers SetLanguage takes for the two languages written by the fixture.
constexpr int kDutch = 9;
constexpr int kEnglish = 10;

class TranslatableTest : public testing_support::WorldFixture {
 protected:
  TranslatableTest() {
    Translations::Reset();
    // Keys and translations are matched by line: the second line of each language file answers the
    // second key, so the files must keep the same order.
    assets.WriteResource("Translations/keys", "Play\nDelete saveslot?");
    // The doubled backslash writes a backslash and an n into the file. A real line break there
    // would split the text into two entries; the lookup turns the pair into a break.
    assets.WriteResource("Translations/English",
                         "Play\nDelete this game?\\nAll its stars will be gone.");
    assets.WriteResource("Translations/Dutch",
                         "Spelen\nDit spel wissen?\\nAl je sterren zijn dan weg.");
    OpenEmptyScene();
  }
  ~TranslatableTest() override { Translations::Reset(); }

  testing_support::TempAssets assets;
};

TEST_F(TranslatableTest, FillsTheWidgetOnItsOwnObjectWhenEnabled) {
  GameObject& button = world().CreateObject("PlayButton");
  TextLabel& label = button.AddComponent<TextLabel>();
  // The label is there before the component is added, and no step is needed: adding it fills the
  // text at once.
  button.AddComponent<Translatable>("Delete saveslot?");
  EXPECT_EQ("Delete this game?\nAll its stars will be gone.", label.Text());
}

TEST_F(TranslatableTest, FillsTheWidgetItWasGivenRatherThanItsOwn) {
  GameObject& caption = world().CreateObject("Caption");
  TextLabel& target = caption.AddComponent<TextLabel>("old");
  GameObject& button = world().CreateObject("Button");
  TextLabel& own = button.AddComponent<TextLabel>("own");
  // The button has a label of its own, so the test would fail if the given one were ignored or
  // both were filled.
  button.AddComponent<Translatable>("Play", engine::Ref<TextLabel>(target));
  EXPECT_EQ("Play", target.Text());
  EXPECT_EQ("own", own.Text());
}

TEST_F(TranslatableTest, ALanguageChangeShowsOnTranslateOrWhenEnabledAgain) {
  GameObject& menu = world().CreateObject("Menu");
  GameObject& button = world().CreateObject("PlayButton", &menu);
  TextLabel& label = button.AddComponent<TextLabel>();
  Translatable& translatable = button.AddComponent<Translatable>("Play");
  GameObject& hidden = world().CreateObject("DeleteQuestion", &menu);
  TextLabel& hiddenLabel = hidden.AddComponent<TextLabel>();
  hidden.AddComponent<Translatable>("Delete saveslot?");
  // Hidden only after its label was filled in English, so that the old text can be seen to stay.
  hidden.SetActive(false);

  Translations::SetLanguage(kDutch);
  EXPECT_EQ("Play", label.Text()) << "a language change does not reach widgets by itself";
  translatable.Translate();
  EXPECT_EQ("Spelen", label.Text());

  EXPECT_EQ("Delete this game?\nAll its stars will be gone.", hiddenLabel.Text());
  // Enabling again looks the key up anew and so picks up the Dutch chosen meanwhile.
  hidden.SetActive(true);
  EXPECT_EQ("Dit spel wissen?\nAl je sterren zijn dan weg.", hiddenLabel.Text());
}

TEST_F(TranslatableTest, DoesNothingWhileDisabledOrWithoutAWidget) {
  GameObject& button = world().CreateObject("PlayButton");
  TextLabel& label = button.AddComponent<TextLabel>();
  Translatable& translatable = button.AddComponent<Translatable>("Play");
  translatable.SetEnabled(false);
  Translations::SetLanguage(kDutch);
  // An explicit call is ignored too while the component is disabled; enabling it below brings the
  // Dutch text.
  translatable.Translate();
  EXPECT_EQ("Play", label.Text());
  translatable.SetEnabled(true);
  EXPECT_EQ("Spelen", label.Text());

  testing_support::LogCapture log;
  GameObject& bare = world().CreateObject("NoText");
  // The key is in no list, so a lookup could leave a trace in the log.
  Translatable& lonely = bare.AddComponent<Translatable>("Missing key");
  lonely.Translate();
  EXPECT_TRUE(log.Lines().empty()) << "without a widget nothing is looked up";
  Translations::SetLanguage(kEnglish);
}

TEST_F(TranslatableTest, AnOverrideOfTranslateIsWhatRuns) {
  struct Shouting : Translatable {
    using Translatable::Translatable;
    // The base fills the label first and the mark is added after it; the other way round the
    // translation would overwrite the mark. The label is checked because a Translatable may have
    // none.
    void Translate() override {
      Translatable::Translate();
      if (txt) txt->SetText(txt->Text() + "!");
    }
  };
  GameObject& button = world().CreateObject("PlayButton");
  TextLabel& label = button.AddComponent<TextLabel>();
  button.AddComponent<Shouting>("Play");
  // No call is made here: adding the component must reach the override by itself.
  EXPECT_EQ("Play!", label.Text());
}

}  // namespace
