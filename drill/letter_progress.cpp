// The learning model's progress: each character's progress counter, moving
// learned letters between the lists, the end of a series and the choice of
// the next phase, a new letter cycle, and the promotion a lesson earns.
#include "drill/lesson_model.h"

#include "common/text/numeric.h"

#include <algorithm>
#include <array>

namespace drill {

namespace {

// The letter lists are stored only at the end of series of phases up to
// this one.
constexpr std::int16_t listUpdateLimitValue = 1;

// Share of the learner's pace within which a key counts as typed fast.
constexpr float fastShare = 0.8f;
// The progress counter at which a character is learned, by phase 1..3:
// 6(p + 1) - 1.
constexpr std::array<std::int16_t, 4> threshold { 5, 11, 17, 23 };
// From the second phase-3 series on, a line slower than this share of the
// best phase-3 speed ends the series.
constexpr float laterSpeedFloor = 0.75f;
constexpr float sentenceChance = 0.7f;

// A new cycle starts from the whole teaching order again for a slow
// beginner in the early sittings.
constexpr int restartBelowSpeed = 30;
constexpr int restartUpToLevel = 1;
constexpr int restartBelowSittings = 20;

// Promotion: the level it starts from, the net speed it needs and the
// level reached.
struct Promotion {
    int fromLevel;
    int netNeeded;
    std::int16_t toLevel;
};
constexpr std::array<Promotion, 2> promotions { {
    { 2, 60, 3 },
    { 1, 28, 2 },
} };

bool contains(std::string_view text, char ch) { return text.find(ch) != std::string_view::npos; }

} // namespace

void LessonModel::updateProgress()
{
    SessionRecord& r = r_;
    int p = r.drillPhase;
    if (p < 1 || p > 3)
        return;
    if (p == 3 && !(r.userLevel >= 2 && r.sessionCount <= 2))
        return;
    int m = r.paceMode == 2 ? 1 : 0;
    std::int16_t fast = roundToInt16(fastShare * static_cast<float>(r.pace[m][p]));
    int limit = threshold[static_cast<std::size_t>(p)];

    int letters = std::min<int>(r.distinctCount, LineTables::maxPositions);
    for (int i = 1; i <= letters; ++i) {
        std::size_t n = static_cast<std::size_t>(i);
        int ch = t_.letterCode[n];
        int count = t_.letterCount[n];
        if (ch <= 32 || ch > 127 || count <= 0)
            continue;
        std::int16_t& progress = r.letterProgress[ch];
        int errors = t_.letterErrors[n];
        if (p == 1) {
            progress = clampInt16(std::min<long>(limit, static_cast<long>(progress) - 2L * errors + count));
        } else if (t_.letterTime[n] / static_cast<float>(count) <= static_cast<float>(fast)) {
            progress = clampInt16(std::min<long>(limit, static_cast<long>(progress) - errors + count));
        }
        if (progress == limit) {
            learnedInRound_ = clampInt16(learnedInRound_ + 1L);
            // Each character is held once, so the list never outgrows its
            // 95 places (one for each character above the blank).
            auto held = learnedList_.begin() + 1;
            if (std::find(held, held + learnedCount_, static_cast<std::int16_t>(ch)) == held + learnedCount_
                && learnedCount_ < static_cast<int>(learnedList_.size()) - 1) {
                ++learnedCount_;
                learnedList_[static_cast<std::size_t>(learnedCount_)] = static_cast<std::int16_t>(ch);
            }
            progress = clampInt16(limit + 1L);
        }
    }
}

void LessonModel::moveLearnedLetters()
{
    SessionRecord& r = r_;
    int p = r.drillPhase;
    if (p < 1 || p > 3)
        return;
    int next = p % 3 + 1;
    std::string source = r.letterOrder[p].str();
    std::string destination = r.letterOrder[next].str();
    bool moved = false;
    for (int i = 1; i <= learnedCount_; ++i) {
        char ch = static_cast<char>(learnedList_[static_cast<std::size_t>(i)]);
        std::size_t at = source.find(ch);
        if (at == std::string::npos)
            continue;
        source.erase(at, 1);
        destination += ch;
        newLettersText_ += ch;
        moved = true;
    }
    if (moved)
        learnedCount_ = 0;
    r.listUpdateLimit = listUpdateLimitValue;
    if (r.listUpdateLimit >= p) {
        r.letterOrder[p] = source;
        r.letterOrder[next] = destination;
    }
}

LoopStep LessonModel::endOfLine()
{
    SessionRecord& r = r_;
    switch (r.drillPhase) {
    case 1: {
        seriesLines_ = clampInt16(seriesLines_ + 1L);
        bool over = seriesLines_ >= seriesLength_ || learnedInRound_ >= 1;
        if (!over)
            return LoopStep::NextLine;
        moveLearnedLetters();
        updatePace(1);
        seriesLines_ = 0;
        learnedInRound_ = 0;
        int learned = static_cast<int>(r.fullOrder.size()) - static_cast<int>(r.letterOrder[1].size());
        if (learned > 0) {
            r.drillPhase = 2;
            firstCount_ = fnMax(learned, 4);
            targetSize_ = firstCount_;
            seriesLength_ = fnMin(learned, 3);
            setHintDelays(1);
            return LoopStep::SeriesStart;
        }
        return wordSwitch();
    }
    case 2: {
        seriesLines_ = clampInt16(seriesLines_ + 1L);
        bool over = seriesLines_ >= seriesLength_ || learnedInRound_ >= 3;
        if (!over)
            return LoopStep::NextLine;
        moveLearnedLetters();
        updatePace(2);
        return wordSwitch();
    }
    case 3: {
        if (!newHighSpeed_)
            seriesLines_ = clampInt16(seriesLines_ + 1L);
        bool over = seriesLines_ > seriesLength_
            || static_cast<float>(r.lineSpeed) < speedFloor_ * r.phaseStats[2][0];
        if (!over)
            return LoopStep::NextLine;
        moveLearnedLetters();
        updatePace(3);
        seriesLines_ = 0;
        learnedInRound_ = 0;
        newLettersText_.clear();
        speedFloor_ = laterSpeedFloor;
        wordMode_ = wordModePlain;
        return letterSwitch();
    }
    default:
        return LoopStep::SeriesStart;
    }
}

LoopStep LessonModel::wordSwitch()
{
    SessionRecord& r = r_;
    seriesLines_ = 0;
    learnedInRound_ = 0;
    if (r.wordRangeHigh < 3)
        return letterSwitch();
    r.drillPhase = 3;
    seriesLength_ = r.wordRangeHigh < 5 ? 1 : 4;
    // The chance is drawn for every learner, as the sequence of random
    // numbers depends on it.
    bool sentences = random_.next() > sentenceChance;
    if (r.userLevel >= 2 && sentences)
        wordMode_ = wordModeSentences;
    setHintDelays(2);
    return LoopStep::SeriesStart;
}

LoopStep LessonModel::letterSwitch()
{
    SessionRecord& r = r_;
    // A new cycle refills the list to learn; one is enough, so a teaching
    // order that leaves nothing to learn cannot hold the lesson here.
    for (int pass = 0; pass < 2; ++pass) {
        if (!r.letterOrder[1].empty()) {
            r.drillPhase = 1;
            firstCount_ = 2;
            targetSize_ = 4;
            // Caps Lock cannot be switched from here; the terminal keeps its own.
            seriesLength_ = 2;
        }
        setHintDelays(3);
        if (!r.letterOrder[1].empty() || pass == 1)
            break;
        newCycle();
    }
    return LoopStep::SeriesStart;
}

void LessonModel::newCycle()
{
    SessionRecord& r = r_;
    r.cyclesCompleted = clampInt16(r.cyclesCompleted + 1L);
    rankLetters();
    if (r.averageSpeed < restartBelowSpeed && r.userLevel <= restartUpToLevel && r.sessionCount < restartBelowSittings) {
        r.letterOrder[1] = r.fullOrder;
        r.letterOrder[2] = "";
        r.letterOrder[3] = "";
        r.letterOrder[4] = "";
    } else {
        std::string fastest = r.fastestLetters.str();
        std::string slowest = r.slowestLetters.str();
        std::string toLearn = slowest;
        for (char ch : r.fullOrder.view())
            if (!contains(fastest, ch) && !contains(slowest, ch))
                toLearn += ch;
        r.letterOrder[1] = toLearn;
        r.letterOrder[2] = fastest;
        r.letterOrder[3] = "";
        r.letterOrder[4] = "";
        newLettersText_.clear();
        r.drillSet = "";
    }
    std::fill(std::begin(r.letterProgress), std::end(r.letterProgress), std::int16_t { 0 });
}

namespace {

// The promotion the lesson's results earn, if any.
const Promotion* earnedPromotion(const SessionRecord& r)
{
    std::int16_t net = roundToInt16(static_cast<float>(r.lessonAverageSpeedWords)
        * static_cast<float>(r.lessonAverageAccuracyWords) / 100.0f);
    for (const Promotion& candidate : promotions)
        if (r.userLevel == candidate.fromLevel && net >= candidate.netNeeded)
            return &candidate;
    return nullptr;
}

} // namespace

std::int16_t LessonModel::promotedLevelNow() const
{
    const SessionRecord& r = r_;
    if (r.cyclesCompleted == cyclesAtStart_)
        return r.promotedLevel;
    const Promotion* promotion = earnedPromotion(r);
    return promotion ? promotion->toLevel : std::int16_t { 0 };
}

std::int16_t LessonModel::checkPromotion()
{
    SessionRecord& r = r_;
    if (r.cyclesCompleted == cyclesAtStart_)
        return 0;
    const Promotion* promotion = earnedPromotion(r);
    r.promotedLevel = promotion ? promotion->toLevel : std::int16_t { 0 };
    return r.promotedLevel;
}

} // namespace drill
