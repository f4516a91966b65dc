// Loading the word list of the learner's layout: the drive search, the
// reading of its counts, index limits and words, and the problem reports
// of a missing (7), unreadable (13) or invalid (15) file.
#include "drill/drill.h"

#include "common/dialogues/data_drive.h"
#include "common/record/abort_flag.h"
#include "common/record/key_codes.h"
#include "common/record/layout_table.h"
#include "common/text/numeric.h"
#include "common/dialogues/prompts.h"

#include <expected>
#include <vector>

namespace drill {

namespace {

constexpr int wordFile = 1;

// The cells the data-drive search's "Wait..." is printed over.
class WaitCells {
public:
    explicit WaitCells(ProgramContext& c)
        : console_(c.con())
        , row_(waitPlace(c.r).row)
        , column_(waitPlace(c.r).column)
    {
        if (row_ < 1 || row_ > screenRows)
            return;
        for (int i = 0; i < WaitPlace::width && column_ + i <= screenColumns; ++i)
            cells_.push_back(console_.buffer().at(row_, column_ + i));
    }
    void restore()
    {
        for (std::size_t i = 0; i < cells_.size(); ++i)
            console_.buffer().at(row_, column_ + static_cast<int>(i)) = cells_[i];
    }

private:
    Console& console_;
    int row_;
    int column_;
    std::vector<Cell> cells_;
};

// Why reading stopped: a failure of the input service (its error number),
// or contents the tables cannot hold.
struct ReadOutcome {
    enum Kind { Loaded, ReadFailure, Invalid } kind = Loaded;
    int errorNumber = 0;
};

// A word is typed as stored, so it holds printable characters only; the
// per-character tables are indexed by their codes. An empty word would
// make an empty line.
bool isTypeableWord(const std::string& word)
{
    if (word.empty())
        return false;
    for (unsigned char ch : word)
        if (ch < 33 || ch > 126)
            return false;
    return true;
}

ReadOutcome readWordList(Files& files, WordList& list)
{
    list = WordList {};
    auto count = files.inputNumber(wordFile);
    if (!count)
        return { ReadOutcome::ReadFailure, count.error().number };
    auto limits = files.inputNumber(wordFile);
    if (!limits)
        return { ReadOutcome::ReadFailure, limits.error().number };
    // The counts and limits are integers: a number read into one is rounded.
    const std::int16_t words = roundToInt16(*count);
    const std::int16_t limitCount = roundToInt16(*limits);
    // Fewer than 24 limits, or more limits or words than the tables hold.
    if (limitCount < WordList::minLimits || limitCount > WordList::maxLimits || words < 0 || words > WordList::maxWords)
        return { ReadOutcome::Invalid, 0 };
    list.wordCount = words;
    list.limitCount = limitCount;
    for (int k = 1; k <= list.limitCount; ++k) {
        auto limit = files.inputNumber(wordFile);
        if (!limit)
            return { ReadOutcome::ReadFailure, limit.error().number };
        const std::int16_t value = roundToInt16(*limit);
        if (value < 0 || value > WordList::maxWords)
            return { ReadOutcome::Invalid, 0 };
        list.wordIndexLimit[static_cast<std::size_t>(k)] = value;
    }
    for (int w = 1; w <= list.wordCount; ++w) {
        auto word = files.inputText(wordFile);
        if (!word)
            return { ReadOutcome::ReadFailure, word.error().number };
        if (!isTypeableWord(*word))
            return { ReadOutcome::Invalid, 0 };
        list.words[static_cast<std::size_t>(w)] = std::move(*word);
    }
    return {};
}

} // namespace

void Drill::loadWordList()
{
    SessionRecord& r = c.r;
    Files& files = c.p.files;
    // Board built the tables for a layout of the table; the name's rule
    // stands for a record that says otherwise.
    const LayoutDefinition* layout = layoutOfLetter(r.builtKeyboardLetter.view());
    wordFileName = layout ? std::string(layout->wordListFile) : "WORDLST" + r.builtKeyboardLetter.str() + ".TXT";
    // The drives tried in vain leave a blinking "Wait..." over the lesson
    // picture; what it covered comes back once the list is found.
    WaitCells covered(c);
    for (;;) {
        wordFileFound = findDataDrive(c, wordFileName);
        if (wordFileFound)
            covered.restore();
        if (!wordFileFound) {
            // In drill a failed search is reported here; the stage goes on.
            r.abortFlag = 0;
            wordListProblem7(c, wordFileName);
            waitForKey();
            if (r.abortFlag == 1) {
                r.keyCode = keyCodes::f7;
                files.close(wordFile);
                return;
            }
            continue;
        }
        ReadOutcome outcome = readWordList(files, wordList);
        if (outcome.kind == ReadOutcome::Loaded) {
            files.close(wordFile);
            return;
        }
        if (outcome.kind == ReadOutcome::Invalid) {
            wordList = WordList {};
            wordListProblem15(c, wordFileName);
            waitForKey();
            r.abortFlag = 1;
            r.keyCode = keyCodes::f7;
            files.close(wordFile);
            return;
        }
        wordListProblem13(c, outcome.errorNumber);
        waitForKey();
        if (quitConfirmed(r)) {
            files.close(wordFile);
            return;
        }
        files.closeAll();
    }
}

} // namespace drill
