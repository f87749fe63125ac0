// The line editor: overwrite mode, cursor movement, character ranges, the
// cut and padded working text, Escape, and what the field looks like.
#include "entry/field_editor.h"

#include <gtest/gtest.h>

#include "entry_test_support.h"

namespace {

constexpr int kRow = 7, kCol = 20;

Edit runEditor(EntryRun& run, const std::string& text, int low, int high, int length) {
    return editField(run.session, text, {low, high}, {kRow, kCol, length});
}

Edit edit(const std::string& text, int low, int high, int length, std::vector<Key> keyList) {
    EntryRun run(std::move(keyList));
    Edit result = runEditor(run, text, low, high, length);
    EXPECT_EQ(run.host.keysLeft(), 0u) << "the edit ended before its last key";
    EXPECT_EQ(run.host.tones(), 0) << "the editor never sounds";
    return result;
}

struct EditCase {
    const char* name;
    std::string start;
    int low, high, length;
    std::vector<Key> keys;
    std::string expected;
};

class EditorCases : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditorCases, LeavesTheExpectedText) {
    const EditCase& c = GetParam();
    Edit result = edit(c.start, c.low, c.high, c.length, c.keys);
    EXPECT_EQ(result.text, c.expected);
    EXPECT_FALSE(result.escaped);
}

const std::string kLetters = "A\x7F" "b\x80\xA5" " c";  // all inside 65-165 or the blank

INSTANTIATE_TEST_SUITE_P(
    FieldEditor, EditorCases,
    ::testing::Values(
        EditCase{"DigitsOnlyIgnorePointAndLetters", "", 48, 57, 6,
                 keys({typed("1.a2 3"), {kEnter}}), "12 3"},
        EditCase{"LettersRangeTakesLettersAndAccentsAndBlank", "", 65, 165, 12,
                 keys({typed("1./@"), typed(kLetters), typed("\xA6\x7E"), {kEnter}}),
                 kLetters + "~"},
        EditCase{"LettersRangeRefusesDigitsPointSlash", "", 65, 165, 5,
                 keys({typed("0.9/:"), {kEnter}}), ""},
        EditCase{"TypingPastTheEndKeepsReplacingTheLastCell", "", 65, 165, 4,
                 keys({typed("ABCDEF"), {kEnter}}), "ABCF"},
        EditCase{"BackspaceBlanksTheCellLeftOfTheCursor", "ABCD", 65, 165, 4,
                 {kRight, kRight, kBackspace, kEnter}, "A CD"},
        EditCase{"BackspaceLeavesTheCursorOnTheBlank", "ABCD", 65, 165, 4,
                 {kRight, kRight, kBackspace, "x", kEnter}, "AxCD"},
        EditCase{"BackspaceAtTheFirstCellDoesNothing", "ABCD", 65, 165, 4,
                 {kBackspace, "x", kEnter}, "xBCD"},
        EditCase{"DeletePullsTheRestLeft", "ABCD", 65, 165, 4, {kRight, kDelete, kEnter}, "ACD"},
        EditCase{"DeleteKeepsTheCursorInPlace", "ABCD", 65, 165, 4,
                 {kRight, kDelete, "x", kEnter}, "AxD"},
        EditCase{"DeleteAtTheLastCellBlanksIt", "ABCD", 65, 165, 4,
                 {kRight, kRight, kRight, kDelete, kEnter}, "ABC"},
        EditCase{"LeftArrowAtTheFirstCellDoesNothing", "ABCD", 65, 165, 4,
                 {kLeft, "x", kEnter}, "xBCD"},
        EditCase{"RightArrowStopsAtTheLastCell", "ABCD", 65, 165, 4,
                 {kRight, kRight, kRight, kRight, kRight, "x", kEnter}, "ABCx"},
        EditCase{"ArrowsMoveBothWays", "ABCD", 65, 165, 4,
                 {kRight, kRight, kLeft, "x", kEnter}, "AxCD"},
        EditCase{"OtherExtendedKeysDoNothing", "ABCD", 65, 165, 4,
                 {kUp, extendedKey(scanHome), "x", kEnter}, "xBCD"},
        EditCase{"LeadingBlankOfANumberStays", " 55", 48, 57, 5, {kEnter}, " 55"},
        EditCase{"LeadingBlankStaysWhenDigitsChange", " 55", 48, 57, 5,
                 {kRight, "6", "7", "8", kEnter}, " 678"},
        EditCase{"OverwritingTheLeadingBlank", " 55", 48, 57, 5, {"9", kEnter}, "955"},
        EditCase{"LongTextIsCutOnEnter", " 12345", 48, 57, 5, {kEnter}, " 1234"},
        EditCase{"AllBlankGivesEmpty", "ABCD", 65, 165, 4, {kDelete, kDelete, kDelete, kDelete, kEnter},
                 ""},
        EditCase{"TypedBlanksGiveEmpty", "AB", 65, 165, 4, {" ", " ", kEnter}, ""},
        EditCase{"OldCharactersOutsideTheRangeStay", "C/....", 65, 165, 19, {kEnter}, "C/...."},
        EditCase{"OldCharactersOutsideTheRangeCanBeOverwritten", "C/....", 65, 165, 19,
                 {kRight, "x", kEnter}, "Cx...."},
        EditCase{"CursorMarkIsNeverStored", "", 48, 57, 5, {kRight, kEnter}, ""},
        // Enter and Escape end the edit even in a range that holds them.
        EditCase{"EnterIsNeverTextEvenInAWideRange", "AB", 1, 255, 4, {"x", kEnter}, "xB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldEditor, EscapeRestoresTheOldText) {
    Edit result = edit("ABCD", 65, 165, 4, {"x", "y", kDelete, kEscape});
    EXPECT_EQ(result.text, "ABCD");
    EXPECT_TRUE(result.escaped);
}

TEST(FieldEditor, EscapeIsNeverTextEvenInAWideRange) {
    Edit result = edit("AB", 1, 255, 4, {"x", kEscape});
    EXPECT_TRUE(result.escaped);
    EXPECT_EQ(result.text, "AB");
}

TEST(FieldEditor, NamedRangesTakeTheirCharacters) {
    const struct {
        CharRange range;
        std::string typed, kept;
    } cases[] = {
        {letterChars, "@AZaz\xA5\xA6", "AZaz\xA5"},
        {dateChars, ",-./09:", "-./09"},
        {decimalChars, "-./09:", "./09"},
        {digitChars, "/09:", "09"},
    };
    for (const auto& c : cases) {
        Edit result = edit("", c.range.low, c.range.high, 10, keys({typed(c.typed), {kEnter}}));
        EXPECT_EQ(result.text, c.kept) << c.typed;
    }
}

TEST(FieldEditor, EscapeRemovesTrailingBlanksOfTheOldText) {
    EntryRun run({kEscape});
    Edit result = runEditor(run, "AB  ", 65, 165, 6);
    EXPECT_EQ(result.text, "AB");
    EXPECT_EQ(cellsText(run.session.screen, kRow, kCol, 6), "AB    ");
}

TEST(FieldEditor, TextLongerThanTheFieldIsShownCutAndRestoredWholeOnEscape) {
    EntryRun run({"7", kEscape});
    markCells(run.session.screen, kRow, kCol, 8);
    Edit result = runEditor(run, " 12345", 48, 57, 5);
    EXPECT_EQ(result.text, " 12345");
    EXPECT_TRUE(result.escaped);

    ASSERT_EQ(run.host.shots.size(), 2u);
    // While editing only the five cells of the field change.
    EXPECT_EQ(cellsText(run.host.shots[0], kRow, kCol, 8), "_1234ZZZ");
    EXPECT_EQ(cellsText(run.host.shots[1], kRow, kCol, 8), "71234ZZZ");
    // Escape writes all six characters of the old text.
    const Screen& after = run.session.screen;
    EXPECT_EQ(cellsText(after, kRow, kCol, 8), " 12345ZZ");
    EXPECT_EQ(cellInk(after, kRow, kCol + 5).glyphColors, std::set<int>{1});
}

TEST(FieldEditor, EnterWritesTheFieldPaddedWithBlanks) {
    EntryRun run({kDelete, kEnter});
    markCells(run.session.screen, kRow, kCol, 6);
    runEditor(run, "ABC", 65, 165, 5);
    EXPECT_EQ(cellsText(run.session.screen, kRow, kCol, 6), "BC   Z");
}

TEST(FieldEditor, CursorOnABlankShowsUnderscoreInTheCursorColour) {
    EntryRun run({kRight, kRight, kEnter});
    Edit result = runEditor(run, "A", 65, 165, 4);
    EXPECT_EQ(result.text, "A");

    ASSERT_EQ(run.host.shots.size(), 3u);
    const Screen& first = run.host.shots[0];
    // A letter under the cursor is itself, in the cursor colour.
    EXPECT_EQ(cellsText(first, kRow, kCol, 4), "A   ");
    EXPECT_EQ(cellInk(first, kRow, kCol).glyphColors, std::set<int>{11});

    const Screen& second = run.host.shots[1];
    EXPECT_EQ(cellsText(second, kRow, kCol, 4), "A_  ");
    CellInk cursor = cellInk(second, kRow, kCol + 1);
    EXPECT_EQ(cursor.glyphColors, std::set<int>{11});
    EXPECT_TRUE(cursor.backgroundClear);
    // The rest of the field is in the edit colour.
    EXPECT_EQ(cellInk(second, kRow, kCol).glyphColors, std::set<int>{9});

    EXPECT_EQ(cellsText(run.host.shots[2], kRow, kCol, 4), "A _ ");
}

TEST(FieldEditor, FieldIsWrittenInTheRestColourAfterwards) {
    EntryRun run({"x", kEnter});
    runEditor(run, "ABCD", 65, 165, 4);
    const Screen& screen = run.session.screen;
    EXPECT_EQ(cellsText(screen, kRow, kCol, 4), "xBCD");
    for (int i = 0; i < 4; ++i) {
        CellInk ink = cellInk(screen, kRow, kCol + i);
        EXPECT_EQ(ink.glyphColors, std::set<int>{1}) << "cell " << i;
        EXPECT_TRUE(ink.backgroundClear);
    }
}

TEST(FieldEditor, EditColourWhileEditing) {
    EntryRun run({"x", kEnter});
    runEditor(run, "ABCD", 65, 165, 4);
    const Screen& shot = run.host.shots[1];
    EXPECT_EQ(cellsText(shot, kRow, kCol, 4), "xBCD");
    EXPECT_EQ(cellInk(shot, kRow, kCol).glyphColors, std::set<int>{9});
    EXPECT_EQ(cellInk(shot, kRow, kCol + 1).glyphColors, std::set<int>{11});
    EXPECT_EQ(cellInk(shot, kRow, kCol + 3).glyphColors, std::set<int>{9});
}

TEST(FieldEditor, EndOfInputPassesThrough) {
    EntryRun run({"1"});
    EXPECT_THROW(editField(run.session, "", digitChars, {kRow, kCol, 3}), EndOfInput);
}

}  // namespace
