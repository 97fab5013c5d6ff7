/*
 * Lays out short texts with one real font and checks line breaks, shrinking, size tags, alignment,
 * colours and the glyph atlases behind them. Expected sizes are mostly measured rather than
 * written down: the fixture asks the same layouter for the unwrapped width of each expected line
 * and takes line heights from the font. Tests change the fixture's style step by step, and a
 * change stays in force until the test ends, so the order of those steps matters. The last tests
 * use the atlas and the font directly, without a layouter.
 */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/text/text_layouter.h"

#include "tests/support/log_capture.h"

namespace engine {
namespace {

// Loaded on the first call and shared by the tests of one run. A failed load would be kept as null
// too, which is why the users check it first.
const std::shared_ptr<const Font>& Andika() {
  static const std::shared_ptr<const Font> font =
      Font::FromFile(BRACKENFOLD_SOURCE_DIR "/assets/fonts/Andika-Regular.ttf");
  return font;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use a
    // null font.
    ASSERT_NE(Andika(), nullptr);
    style_.font = Andika();
    style_.fontSize = 48.0f;
  }

  // The unwrapped width of a text, which is how wide a wrapped line of it must come out.
  float Width(const std::string& text, float size = 48.0f) {
    // Works on a copy, so measuring in the middle of a test leaves style_ as the test set it,
    // wrapping included.
    TextStyle style = style_;
    style.wrap = false;
    style.fontSize = size;
    return layouter_.Layout(style, text, 0.0f, 0.0f, 1.0f).size.x;
  }
  // The font's own line height is a factor of the font size, hence the product.
  float LineHeight(float size) const { return size * Andika()->LineHeight(); }

  TextStyle style_;
  TextLayouter layouter_;
};

// Lines as they should break: the wrapped result is as wide as its widest
// expected line and as high as that many lines.
TEST_F(TextLayoutTest, BreaksLinesAtLineFeedsAndSpacesNeverAtNoBreakSpaces) {
  struct Case {
    const char* name;
    std::string text;
    std::string widthOf;  // wrap width: the unwrapped width of this text; empty for no wrap
    std::vector<std::string> lines;
  };
  // Breaking spaces belong to no line: "aaaa     aaaa" in the width of "aaaa" gives two lines of
  // four letters, and the five spaces between them add no width. A line feed at the end does open
  // one more, empty line, which counts towards the height.
  const std::vector<Case> cases = {
      {"one line", "Play", "", {"Play"}},
      {"line feeds", "ab\ncd", "", {"ab", "cd"}},
      {"empty line between", "ab\n\ncd", "", {"ab", "", "cd"}},
      {"trailing line feed", "ab\n", "", {"ab", ""}},
      {"wraps at the last space that fits", "aaaa bbbb cccc", "aaaa bbbb", {"aaaa bbbb", "cccc"}},
      {"trailing spaces do not count", "aaaa     aaaa", "aaaa", {"aaaa", "aaaa"}},
      {"a word longer than the line runs over whole", "aaaaaaaa bb", "aaaa", {"aaaaaaaa", "bb"}},
      {"breaks after a hyphen", "Spiel-stand", "Spiel-st", {"Spiel-", "stand"}},
      {"plain space breaks", "Bravo ! Tu", "Bravo", {"Bravo", "! Tu"}},
      {"no-break space holds", "Bravo\u00A0! Tu", "Bravo", {"Bravo\u00A0!", "Tu"}},
      {"no-break space in a word too long", "a\u00A0b", "a", {"a\u00A0b"}},
      {"carriage returns are dropped", "ab\r\ncd\r", "", {"ab", "cd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    style_.wrap = !c.widthOf.empty();
    // With no wrap text the width passed is 0 and wrapping is off, so line feeds alone break the
    // text.
    const float width = c.widthOf.empty() ? 0.0f : Width(c.widthOf);
    const TextLayoutResult result = layouter_.Layout(style_, c.text, width, 0.0f, 1.0f);
    float widest = 0.0f;
    // Measured line by line, so a word too long for the wrap width is expected at its full width,
    // beyond the width asked for.
    for (const std::string& line : c.lines) widest = std::max(widest, Width(line));
    EXPECT_EQ(result.lineCount, static_cast<int>(c.lines.size()));
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_NEAR(result.size.x, widest, 1e-3f);
    EXPECT_NEAR(result.size.y, LineHeight(48.0f) * static_cast<float>(c.lines.size()), 1e-3f);
  }
}

// Words of the translations that once came out broken, in boxes too small for
// them at the designed size: the text shrinks, every word whole, to fit inside.
TEST_F(TextLayoutTest, ATextThatDoesNotFitShrinksWithEveryWordWholeDownToItsLeastSize) {
  // Gives the layouter room to shrink from 48 down to 20. Wrapping is not set here: the two-line
  // cases rely on a default style that wraps.
  style_.leastFontSize = 20.0f;
  style_.horizontal = HorizontalAlignment::Center;
  style_.vertical = VerticalAlignment::Middle;
  struct Case {
    const char* name;
    std::string text;
    float width;
    float height;
    std::vector<std::string> lines;
  };
  // A height of 0 sets no limit. The last case can be worked out: its box is 1.5 lines of 48 high,
  // which is 72 line-height units, so two lines fit at 36 (2 * 36 = 72) and not at 37 (74).
  const std::vector<Case> cases = {
      {"a word too wide", "Beenden", Width("Beenden") * 0.75f, 0.0f, {"Beenden"}},
      {"a short word in a narrow box", "Yes", Width("Yes") - 2.0f, 0.0f, {"Yes"}},
      {"the longest word sets the size",
       "Nutzungsbedingungen lesen",
       Width("Nutzungsbedingungen") * 0.8f,
       0.0f,
       {"Nutzungsbedingungen", "lesen"}},
      {"two lines too high for the box",
       "Charger une partie",
       Width("Charger une") + 1.0f,
       LineHeight(48.0f) * 1.5f,
       {"Charger une", "partie"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLayoutResult result = layouter_.Layout(style_, c.text, c.width, c.height, 1.0f);
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_FALSE(result.overflows);
    EXPECT_LT(result.fontSize, 48.0f);
    EXPECT_EQ(result.fontSize, std::floor(result.fontSize)) << "a whole size";
    EXPECT_LE(result.size.x, c.width);
    if (c.height > 0.0f) {
      EXPECT_LE(result.size.y, c.height);
    }
    // As large as fits: a size larger by one does not.
    TextStyle larger = style_;
    // With both sizes equal there is nothing left to shrink to, so overflows tells whether exactly
    // this size fits. A result of 36 is tried again at 37.
    larger.fontSize = larger.leastFontSize = result.fontSize + 1.0f;
    EXPECT_TRUE(layouter_.Layout(larger, c.text, c.width, c.height, 1.0f).overflows);
    // Centred in the box.
    EXPECT_NEAR(result.origin.x, (c.width - result.size.x) * 0.5f, 1e-3f);
  }

  // What fits keeps its size; below the least size the text runs over, whole.
  const TextLayoutResult fits = layouter_.Layout(style_, "Ja", 400.0f, 100.0f, 1.0f);
  EXPECT_EQ(fits.fontSize, 48.0f);
  EXPECT_FALSE(fits.overflows);
  // Half the width would need a size of about 24. The least size of 40 stops the shrinking before
  // that, so the word sticks out of its box.
  style_.leastFontSize = 40.0f;
  const TextLayoutResult over =
      layouter_.Layout(style_, "Beenden", Width("Beenden") * 0.5f, 0.0f, 1.0f);
  EXPECT_EQ(over.fontSize, 40.0f);
  EXPECT_TRUE(over.overflows);
  EXPECT_EQ(over.lines, std::vector<std::string>{"Beenden"});
  // Measured at 40, the size reached, to show that the overflowing word is neither cut nor
  // squeezed.
  EXPECT_NEAR(over.size.x, Width("Beenden", 40.0f), 1e-3f);
}

TEST_F(TextLayoutTest, SizeRunsSetTheirGlyphsAndLinesAndUnknownTagsShowAsText) {
  // A save-slot summary: the figure's line is taller, the empty line keeps the base size.
  const TextLayoutResult summary =
      layouter_.Layout(style_, "Stars\n<size=60>12/180</size>\n\nLevels", 0.0f, 0.0f, 1.0f);
  EXPECT_EQ(summary.lineCount, 4);
  // Each line is as high as its own size asks: three lines at 48, the empty one among them, and
  // one at 60 make 204 times the font's line height.
  EXPECT_NEAR(summary.size.y, LineHeight(48) * 3 + LineHeight(60), 1e-3f);
  EXPECT_NEAR(summary.size.x, std::max(Width("Levels"), Width("12/180", 60)), 1e-3f);

  // Closing the inner tag goes back to the size of the outer one, not to the base size: x is set
  // at 60, y at 30 and z at 48.
  const TextLayoutResult nested =
      layouter_.Layout(style_, "<size=30><size=60>x</size>y</size>z", 0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(nested.size.x, Width("x", 60) + Width("y", 30) + Width("z", 48), 0.05f);
  // Runs of several sizes on one line share the height of the largest.
  EXPECT_NEAR(nested.size.y, LineHeight(60), 1e-3f);

  struct Case {
    std::string text;
    std::size_t quads;  // every character written shows, the tags understood do not
  };
  // A tag that is not understood counts with each of its characters: "<b>x</b>" shows 8. In the
  // last case the second closing tag has no open run to end, so its 7 characters join the x. An
  // opening tag left unclosed is still understood.
  for (const Case& c : std::vector<Case>{{"<size=60>x", 1},
                                         {"<b>x</b>", 8},
                                         {"<size=abc>x", 11},
                                         {"<size=0>x", 9},
                                         {"<size=12.5>x", 1},
                                         {"<size=1.2.3>x", 13},
                                         {"<size=>x", 8},
                                         {"<size=-5>x", 10},
                                         {"</size>x", 8},
                                         {"<size=20>x</size></size>", 8}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(layouter_.Layout(style_, c.text, 0.0f, 0.0f, 1.0f).quads.size(), c.quads);
  }
}

TEST_F(TextLayoutTest, AccentedLettersOfTheLanguageNamesHaveTheirOwnGlyphsAndSaneAdvances) {
  for (const std::string word : {"Français", "Español", "Übung", "réessaie"}) {
    SCOPED_TRACE(word);
    RichText rich;
    ParseRichText(word, 48.0f, rich);
    std::vector<ShapedGlyph> glyphs;
    Andika()->Shape(rich.codepoints, glyphs);
    // One glyph for each code point. An accent shaped as a glyph of its own would break this
    // count, and the lookup by cluster below relies on the code points as well.
    ASSERT_EQ(glyphs.size(), rich.codepoints.size());
    for (const ShapedGlyph& glyph : glyphs) {
      // Glyph 0 is what a TrueType font uses for a character it does not have.
      EXPECT_NE(glyph.glyph, 0u) << "missing glyph for U+" << std::hex
                                 << rich.codepoints[glyph.cluster];
      // Shape is given no font size, so advances are fractions of it: 0.2 stands for 9.6 units at
      // size 48.
      EXPECT_GT(glyph.advance, 0.2f);
      EXPECT_LT(glyph.advance, 1.0f);
    }
    EXPECT_EQ(layouter_.Layout(style_, word, 0.0f, 0.0f, 1.0f).quads.size(),
              rich.codepoints.size());
  }
  // An accent does not change a letter's width.
  EXPECT_NEAR(Width("ç"), Width("c"), 0.5f);
  EXPECT_NEAR(Width("ñ"), Width("n"), 0.5f);
  EXPECT_NEAR(Width("Français"), Width("Francais"), 1.0f);
  // Words too long to keep shaped are shaped afresh, to the same widths.
  EXPECT_NEAR(Width(std::string(40, 'o')), 40 * Width("o"), 0.01f);
}

TEST_F(TextLayoutTest, ACharacterTheFontLacksIsReportedOnceAndShownAsABox) {
  // Has to be listening before the first layout, because the character is reported just once.
  testing_support::LogCapture log;
  // Three boxes for three stars; the space between them draws no quad.
  EXPECT_EQ(layouter_.Layout(style_, "\u2605 \u2605\u2605", 0.0f, 0.0f, 1.0f).quads.size(), 3u);
  (void)layouter_.Layout(style_, "\u2605", 0.0f, 0.0f, 1.0f);
  // Four stars over two calls still make a single warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("U+2605"));
}

TEST_F(TextLayoutTest, AlignsEachLineInTheRectangle) {
  const float wide = Width("aaaa");
  const float narrow = Width("aa");
  struct Case {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    float secondLineShift;  // where the narrow line starts, against the wide one
    float top;              // where the text block starts in a 400-high rectangle
  };
  // The block is two lines high, and what is left of the 400 goes above it: nothing for Top, half
  // for Middle, the whole for Bottom.
  const float height = LineHeight(48) * 2;
  for (const Case& c : std::vector<Case>{
           {HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 0.0f},
           {HorizontalAlignment::Center, VerticalAlignment::Middle, (wide - narrow) / 2,
            (400 - height) / 2},
           {HorizontalAlignment::Right, VerticalAlignment::Bottom, wide - narrow, 400 - height}}) {
    SCOPED_TRACE(static_cast<int>(c.horizontal));
    style_.horizontal = c.horizontal;
    style_.vertical = c.vertical;
    // Quads 0 to 3 are the wide line and 4 and 5 the narrow one, so quad 4 marks where the second
    // line starts.
    const TextLayoutResult top = layouter_.Layout(style_, "aaaa\naa", 500.0f, 400.0f, 1.0f);
    // The same text at the top left is the reference. Subtracting it removes the gap between a
    // glyph's drawn edge and its line's origin, and leaves the shift made by the alignment.
    style_.horizontal = HorizontalAlignment::Left;
    style_.vertical = VerticalAlignment::Top;
    const TextLayoutResult reference = layouter_.Layout(style_, "aaaa\naa", 500.0f, 400.0f, 1.0f);
    ASSERT_EQ(top.quads.size(), 6u);
    const float blockShift = top.quads[0].min.y - reference.quads[0].min.y;
    const float lineShift = (top.quads[4].min.x - top.quads[0].min.x) -
                            (reference.quads[4].min.x - reference.quads[0].min.x);
    // A tolerance of one unit, as quads are placed on whole pixels while the expected shifts are
    // fractions.
    EXPECT_NEAR(blockShift, c.top, 1.0f);
    EXPECT_NEAR(lineShift, c.secondLineShift, 1.0f);
  }
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenLinesAndNoTextTakesNoRoom) {
  style_.lineSpacing = 1.5f;
  const TextLayoutResult result = layouter_.Layout(style_, "a\nb\nc", 0.0f, 0.0f, 1.0f);
  // Spacing stretches the two steps between the lines but not the last line itself: 1.5 * 2 + 1 =
  // 4 line heights.
  EXPECT_NEAR(result.size.y, LineHeight(48) * (1.5f * 2 + 1), 1e-3f);
  // Tags around nothing leave no text at all, so not even an empty line of size 60 is counted.
  const TextLayoutResult empty = layouter_.Layout(style_, "<size=60></size>", 100.0f, 100.0f, 1.0f);
  EXPECT_EQ(empty.lineCount, 0);
  EXPECT_EQ(empty.size.y, 0.0f);
}

TEST_F(TextLayoutTest, GradientBlendsAcrossTheRectangleAndOutlinesComeFirstAndLarger) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white = Color::White();
  // The corners in order are top left, top right, bottom left and bottom right, as the blend below
  // reads them.
  style_.gradient = CornerGradient{red, green, blue, white};
  style_.color = {1, 1, 1, 0.5f};
  style_.outlineWidth = 3.0f;
  style_.outlineColor = Color::Black();
  const Vector2 rect{200, 100};
  const TextLayoutResult result = layouter_.Layout(style_, "Oh", rect.x, rect.y, 1.0f);
  // Two letters give two outline quads followed by two glyph quads. Quads drawn in this order put
  // the letters on top of their outlines.
  ASSERT_EQ(result.quads.size(), 4u);
  // Blends along the top and bottom edges, then between them, over the whole rectangle rather than
  // each glyph. Its centre gives (0.5, 0.5, 0) above and (0.5, 0.5, 1) below, so (0.5, 0.5, 0.5),
  // with the alpha halved by the style's colour.
  const auto expected = [&](Vector2 at) {
    const float u = at.x / rect.x, v = at.y / rect.y;
    const Color top = Color::Lerp(red, green, u), bottom = Color::Lerp(blue, white, u);
    Color c = Color::Lerp(top, bottom, v);
    c.a *= 0.5f;
    return c;
  };
  const auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) <
           1e-4f;
  };
  for (int i = 0; i < 2; ++i) {
    const GlyphQuad& outline = result.quads[static_cast<std::size_t>(i)];
    const GlyphQuad& glyph = result.quads[static_cast<std::size_t>(i + 2)];
    // The outline keeps its own colour exactly: neither the gradient nor the half alpha of the
    // text reaches it.
    EXPECT_EQ(outline.colors[0], Color::Black());
    // Quad corners run clockwise from the top left, unlike the gradient's row by row order.
    EXPECT_TRUE(near(glyph.colors[0], expected(glyph.min)));
    EXPECT_TRUE(near(glyph.colors[1], expected({glyph.max.x, glyph.min.y})));
    EXPECT_TRUE(near(glyph.colors[2], expected(glyph.max)));
    EXPECT_TRUE(near(glyph.colors[3], expected({glyph.min.x, glyph.max.y})));
    EXPECT_NEAR(glyph.min.x - outline.min.x, 3.0f, 1.0f);
    EXPECT_NEAR(outline.max.y - glyph.max.y, 3.0f, 1.0f);
  }
  // Both ends of the word must differ visibly, so one flat colour cannot pass.
  EXPECT_FALSE(near(result.quads[2].colors[0], result.quads[3].colors[1]));
}

TEST_F(TextLayoutTest, AtlasFillsOnDemandAndHiDpiDrawsFinerGlyphsOfTheSameLayout) {
  const std::string text = "Tu as fini tout le jeu !";
  const TextLayoutResult first = layouter_.Layout(style_, text, 300.0f, 0.0f, 1.0f);
  const std::size_t glyphs = layouter_.GlyphCount();
  // The text has 13 different characters besides the space.
  EXPECT_GT(glyphs, 10u);
  (void)layouter_.Layout(style_, text, 300.0f, 0.0f, 1.0f);
  EXPECT_EQ(layouter_.GlyphCount(), glyphs);

  // At scale 2 the size of 48 needs glyphs of 96 pixels, which are kept apart from those of 48.
  const TextLayoutResult sharp = layouter_.Layout(style_, text, 300.0f, 0.0f, 2.0f);
  EXPECT_GT(layouter_.GlyphCount(), glyphs);  // a second atlas, at 96 pixels
  EXPECT_EQ(layouter_.AtlasFor(Andika(), 96).PixelSize(), 96);
  EXPECT_GT(layouter_.AtlasFor(Andika(), 96).GlyphCount(), 10u);
  // Compared exactly: the scale may change how finely glyphs are drawn, but not where lines break
  // or how wide they are.
  EXPECT_EQ(sharp.size.x, first.size.x);
  EXPECT_EQ(sharp.lineCount, first.lineCount);
  ASSERT_EQ(sharp.quads.size(), first.quads.size());
  for (std::size_t i = 0; i < first.quads.size(); ++i) {
    EXPECT_NEAR(sharp.quads[i].min.x, first.quads[i].min.x, 1.0f);
    EXPECT_NEAR(sharp.quads[i].max.y, first.quads[i].max.y, 1.0f);
  }

  // Every glyph pixel lands on one drawable pixel, at a size of no whole pixels too.
  style_.fontSize = 37.3f;
  // At scale 1.5 a canvas position of 10 is pixel 15 and on the grid, while 10.5 is 15.75 and off
  // it.
  const auto onGrid = [](float canvas) {
    return std::abs(canvas * 1.5f - std::round(canvas * 1.5f)) < 1e-3f;
  };
  for (const GlyphQuad& quad : layouter_.Layout(style_, text, 300.0f, 0.0f, 1.5f).quads) {
    EXPECT_TRUE(onGrid(quad.min.x) && onGrid(quad.min.y) && onGrid(quad.max.x) &&
                onGrid(quad.max.y));
  }
}

TEST(GlyphAtlasTest, PacksGlyphsWithoutOverlapAndStartsPagesWhenFull) {
  ASSERT_NE(Andika(), nullptr);
  GlyphAtlas atlas(Andika(), 40);
  std::vector<AtlasGlyph> placed;
  // Starts at 1, past the missing-character glyph, so placed[i] holds glyph i + 1, as the failure
  // message counts.
  for (std::uint32_t glyph = 1; glyph < 700; ++glyph) placed.push_back(atlas.Glyph(glyph));
  EXPECT_GT(atlas.Pages().size(), 1u);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const AtlasGlyph& a = placed[i];
    // A glyph with no page takes up no room, so there is nothing to compare.
    if (!a.page) continue;
    ASSERT_LE(a.x + a.width, a.page->Width());
    ASSERT_LE(a.y + a.height, a.page->Height());
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const AtlasGlyph& b = placed[j];
      // Two glyphs are apart on different pages or when one ends where the other starts or before:
      // x 0 with width 10 and x 10 may touch.
      const bool apart = b.page != a.page || a.x + a.width <= b.x || b.x + b.width <= a.x ||
                         a.y + a.height <= b.y || b.y + b.height <= a.y;
      ASSERT_TRUE(apart) << "glyphs " << i + 1 << " and " << j + 1 << " overlap";
    }
  }

  AtlasPage& last = *atlas.Pages().back();
  // Forgets the changes made by the first 699 glyphs, so the dirty rectangle covers just what
  // comes next.
  last.ClearDirty();
  const AtlasGlyph& added = atlas.Glyph(700);
  ASSERT_EQ(added.page, &last);
  EXPECT_EQ(last.Dirty().x0, added.x);
  EXPECT_EQ(last.Dirty().y1, added.y + added.height);
  // A glyph already placed is not drawn again, so the dirty rectangle must stay as it was.
  atlas.Glyph(700);
  EXPECT_EQ(last.Dirty().x1, added.x + added.width);
}

TEST(FontTest, BytesThatAreNoFontGiveNoFontAndOneError) {
  testing_support::LogCapture log;
  EXPECT_EQ(Font::FromBytes("not a font", "Broken.ttf"), nullptr);
  EXPECT_EQ(Font::FromFile(BRACKENFOLD_SOURCE_DIR "/assets/fonts/Missing.ttf"), nullptr);
  // One error for each of the two failed loads.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains("Broken.ttf"));
}

}  // namespace
}  // namespace engine
