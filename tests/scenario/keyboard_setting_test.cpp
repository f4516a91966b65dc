// QUILLDECK_KEYBOARD: the layout the keyboard sends. A learner of any
// layout types a whole line without an error on a keyboard set to any
// layout, and the main menu shows the keyboard's layout.
#include "tests/scenario/desk_scenario.h"
#include "tests/scenario/drill_scenario.h"
#include "tests/scenario/keyboard_setting_scope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using namespace drilltest;

// The letters and blank of the letter rows, by key: what a keyboard set to
// QWERTY sends and what one set to Dvorak sends for the same key.
constexpr std::string_view qwertyKeys = "qwertyuiopasdfghjkl;zxcvbnm,./ ";
constexpr std::string_view dvorakKeys = "',.pyfgcrlaoeuidhtns;qjkxbmwvz ";

// The same keys in a layout of the table: the ten finger columns of the
// three letter rows, and the space bar.
std::string keysOfLayout(char letter)
{
    const auto& rows = layoutOfLetter(letter)->rows;
    return std::string(rows[1].unshifted.substr(0, 10)) + std::string(rows[2].unshifted.substr(0, 10))
        + std::string(rows[3].unshifted.substr(1, 10)) + " ";
}

// The characters a keyboard sending `from` gives for the keys that carry
// `text` in the layout `to`.
std::string keysFor(std::string_view text, std::string_view to, std::string_view from)
{
    std::string keys;
    for (char ch : text) {
        std::size_t at = to.find(ch);
        EXPECT_NE(at, std::string_view::npos) << ch;
        keys += at == std::string_view::npos ? '?' : from[at];
    }
    return keys;
}

TEST(KeyboardSetting, EveryLearnerTypesAWholeLineWithoutAnError)
{
    struct Case {
        const char* what;
        const char* setting;
        char learner;
        std::string_view learnerKeys;  // the learner's layout, key by key
        std::string_view keyboardKeys; // what the keyboard sends, key by key
    };
    const std::string colemakKeys = keysOfLayout('C'), colemakDhKeys = keysOfLayout('H'), workmanKeys = keysOfLayout('W');
    const Case cases[] = {
        { "Dvorak learner, keyboard set to Dvorak: the line's own characters", "dvorak", 'D', dvorakKeys, dvorakKeys },
        { "QWERTY learner, keyboard set to Dvorak: Dvorak characters of the keys", "dvorak", 'Q', qwertyKeys, dvorakKeys },
        { "Dvorak learner, default keyboard: QWERTY characters of the keys", nullptr, 'D', dvorakKeys, qwertyKeys },
        { "Dvorak learner, keyboard set to QWERTY", "QWERTY", 'D', dvorakKeys, qwertyKeys },
        { "QWERTY learner, default keyboard", nullptr, 'Q', qwertyKeys, qwertyKeys },
        { "Colemak learner, default keyboard: QWERTY characters of the keys", nullptr, 'C', colemakKeys, qwertyKeys },
        { "Colemak-DH learner, keyboard set to Workman", "workman", 'H', colemakDhKeys, workmanKeys },
        { "Workman learner, keyboard set to Workman: the line's own characters", "Workman", 'W', workmanKeys, workmanKeys },
        { "QWERTY learner, keyboard set to Colemak-DH", "colemak-dh", 'Q', qwertyKeys, colemakDhKeys },
        { "Dvorak learner, keyboard set to Colemak", "COLEMAK", 'D', dvorakKeys, colemakKeys },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardSettingScope scope(c.setting);
        Learner learner { c.learner, 1, 0 };
        std::string line = firstLine(learner);
        ASSERT_EQ(line.size(), 14u);
        std::string typed = keysFor(line, c.learnerKeys, c.keyboardKeys);
        if (c.learnerKeys != c.keyboardKeys) {
            EXPECT_NE(typed, line);
        }
        auto t = lessonTutor(learner);
        answerGoalAndStart(*t);
        typeText(*t, typed);
        runLesson(*t);
        EXPECT_EQ(t->record.lineErrors, 0) << typed;
        EXPECT_EQ(rowText(t->screen(), 13).substr(12, 14), line);
    }
}

TEST(KeyboardSetting, TheMainMenuShowsTheKeyboardsLayoutWhenItIsSet)
{
    struct Case {
        const char* setting;
        std::string mark; // row 23 from column 1; blank: no mark
    };
    const Case cases[] = {
        { "dvorak", " Dvorak     " },
        { "qwerty", " Qwerty     " },
        { "colemak", " Colemak    " },
        { "Colemak-DH", " Colemak-DH " },
        { "workman", " Workman    " },
        { nullptr, "            " },
        { "azerty", "            " },
        { "colemak-", "            " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        KeyboardSettingScope scope(c.setting);
        Tutor t;
        desktest::writeLearners(t, {});
        desktest::startAtTitle(t);
        t.run("desk");
        ASSERT_NE(t.row(3).find("QUILLDECK MAIN MENU"), std::string::npos) << t.row(3);
        EXPECT_EQ(t.row(23).substr(0, 12), c.mark);
        std::string reverse = rowAttributes(t.screen(), 23).substr(0, 12);
        std::size_t markLength = c.mark.find_last_not_of(' ') + 2;
        EXPECT_EQ(reverse, c.mark.find_first_not_of(' ') == std::string::npos ? std::string(12, '.')
                                                                                 : std::string(markLength, 'R') + std::string(12 - markLength, '.'))
            << reverse;
    }
}

} // namespace
