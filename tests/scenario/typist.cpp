// The learner at the keyboard of the scenario runner.
#include "tests/scenario/typist.h"

#include "common/screen/screen_buffer.h"
#include "tests/support/golden.h"

#include <filesystem>

namespace soak {

namespace {

// Plays the learner by reacting to the screen: the tutor's backend calls feed() when its scripted
// keys run out, and feed() reads the screen and the session record, then scripts the next few keys
// or a signal. Desk and drill have separate handlers, chosen by the program started last. A plan
// waits in next_, moves to sitting_ at the main menu and is cleared when that menu comes back,
// which is also when atMainMenu is called. A call that scripts nothing, as after a kill, on an
// unreadable screen or without a plan, ends the typing.
constexpr int lineRow = 12;
constexpr int firstLineColumn = 13;
constexpr char levelLetters[] = { 'B', 'I', 'A' };

} // namespace

Typist::Typist(Tutor& t, Learner learner, std::uint32_t seed)
    : t_(&t)
    , learner_(std::move(learner))
    , random_(seed)
{
    attach(t);
}

// The callback holds this typist's address, so the typist must stay in place while the tutor can
// call it. added_ and next_ survive the move: the learner is not added twice, and a waiting plan
// is still taken.
void Typist::attach(Tutor& t, bool checkFirst)
{
    t_ = &t;
    t.backend.whenScriptRunsOut([this] { feed(); });
    sitting_.reset();
    if (checkFirst)
        sitting_ = SittingPlan {};
    quitting_ = false;
    killed_ = false;
}

bool Typist::sees(std::string_view text) const
{
    for (int row = 1; row <= screenRows; ++row)
        if (rowText(t_->screen(), row).find(text) != std::string::npos)
            return true;
    return false;
}

// The factor runs from 0.6 to 1.4, so the mean stays at the base: 250 ms gives 150 to 350 ms. A
// hesitation lasts 1 to 3 seconds instead.
std::int64_t Typist::gap()
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (sitting_ && unit(random_) < sitting_->hesitations)
        return static_cast<std::int64_t>((1.0 + 2.0 * unit(random_)) * second);
    std::int64_t base = sitting_ ? sitting_->keyGap : 250 * millisecond;
    return static_cast<std::int64_t>(static_cast<double>(base) * (0.6 + 0.8 * unit(random_)));
}

char Typist::keyFor(char ch) const
{
    const SessionRecord& r = t_->record;
    for (int k = 32; k <= 126; ++k)
        if (r.typedCharMap[k] == static_cast<unsigned char>(ch))
            return static_cast<char>(k);
    // No printable key maps to this character, so it is sent unchanged.
    return ch;
}

void Typist::feed()
{
    if (!lost.empty() || killed_)
        return;
    if (!t_->started.empty() && t_->started.back() == "drill")
        feedDrill();
    else
        feedDesk();
}

void Typist::feedDesk()
{
    HeadlessBackend& b = t_->backend;
    if (sees("Make a new one?")) {
        b.type("y\r", 500 * millisecond);
        return;
    }
    if (sees("You're now ready to start learning the")) {
        b.type("x", 1 * second);
        return;
    }
    if (rowText(t_->screen(), 3).find("QUILLDECK MAIN MENU") == std::string::npos) {
        lost = "desk:\n" + renderScreen(t_->screen());
        return;
    }
    if (!added_) {
        added_ = true;
        b.type("3\r", 2 * second);
        b.type(learner_.name + "\r" + learner_.layout + "\r" + levelLetters[learner_.level - 1] + "\r");
        b.key(keys::esc, 2 * second);
        return;
    }
    if (sitting_) {
        // Cleared before the callback, so inSitting() is already false there. linesDone_ still
        // holds the finished sitting's count, and a plan set by the callback is taken just below.
        sitting_.reset();
        if (atMainMenu)
            atMainMenu();
    }
    if (!next_)
        return;
    sitting_ = next_;
    next_.reset();
    goalAnswered_ = false;
    quitting_ = false;
    linesDone_ = 0;
    inLine_ = false;
    // The one learner's number stands preset: Enter chooses it.
    b.type("1\r", 2 * second);
    b.type("\r", 2 * second);
}

void Typist::quitNow()
{
    HeadlessBackend& b = t_->backend;
    quitting_ = true;
    switch (sitting_->quit) {
    case Quit::escBetweenLines:
    case Quit::escInALine:
        b.key(keys::esc, gap());
        break;
    case Quit::f7BetweenLines:
        b.key(keys::f(7), gap());
        break;
    case Quit::signalBetweenLines:
    case Quit::signalInALine:
        // signalAt takes a point on the virtual clock, not a delay.
        b.signalAt(b.nowMicros() + gap(), sitting_->signal);
        break;
    case Quit::killBetweenLines:
    case Quit::killInALine:
        // Nothing more is typed: the scenario ends here, as the process would.
        killed_ = true;
        break;
    }
}

void Typist::feedDrill()
{
    HeadlessBackend& b = t_->backend;
    const SessionRecord& r = t_->record;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (!sitting_) {
        lost = "drill without a sitting:\n" + renderScreen(t_->screen());
        return;
    }
    if (sees("Are you sure? (y/n):")) {
        b.type(quitting_ ? "y\r" : "n\r", 400 * millisecond);
        return;
    }
    if (!goalAnswered_ && sees("My speed goal for this time is")) {
        goalAnswered_ = true;
        std::string goal = sitting_->speedGoal > 0 ? std::to_string(sitting_->speedGoal) : "";
        b.type(goal + "\r", 800 * millisecond);
        return;
    }
    if (sees("Press Space Bar")) {
        // A line counts only here. Leaving it by F1 clears inLine_ first, so a dropped line adds
        // nothing.
        if (inLine_) {
            inLine_ = false;
            ++linesDone_;
            ++linesTyped;
        }
        // These quits need a line under way, so at the prompt the typist goes on: with lines = 2
        // it leaves in the third line.
        bool quitInALine = sitting_->quit == Quit::escInALine || sitting_->quit == Quit::signalInALine || sitting_->quit == Quit::killInALine;
        if (quitting_) {
            b.type(" ", 1 * second);
        } else if (linesDone_ >= sitting_->lines && !quitInALine) {
            quitNow();
        } else if (unit(random_) < sitting_->viewers) {
            if (unit(random_) < 0.5) {
                b.key(keys::f(1), gap());
                b.key(keys::f(1), 1500 * millisecond);
            } else {
                b.key(keys::f(2), gap());
                b.key(keys::pgDn, 1 * second);
                b.key(keys::f(10), 1 * second);
            }
        } else {
            b.type(" ", gap());
        }
        return;
    }
    int column = r.typeColumn;
    std::string line = rowText(t_->screen(), lineRow);
    std::string typed = rowText(t_->screen(), lineRow + 1);
    if (quitting_ || typed.size() < 12 || typed[11] != '>' || column < firstLineColumn || column >= firstLineColumn + r.lineChars
        || static_cast<std::size_t>(column) > line.size()) {
        lost = "drill:\n" + renderScreen(t_->screen());
        return;
    }
    // A new column allows one wrong key again; at the same column the right key must follow.
    if (column != lineColumn_ || !inLine_) {
        lineColumn_ = column;
        wrongTyped_ = false;
    }
    inLine_ = true;
    // Each column has a 15% chance, and the last one quits for certain, so the line is not
    // completed.
    if (linesDone_ >= sitting_->lines && (unit(random_) < 0.15 || column == firstLineColumn + r.lineChars - 1)) {
        // The last line is left in its middle.
        inLine_ = false;
        quitNow();
        return;
    }
    char expected = line[static_cast<std::size_t>(column - 1)];
    if (!wrongTyped_ && unit(random_) < sitting_->wrongKeys) {
        wrongTyped_ = true;
        char wrong = static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(random_));
        // A random letter equal to the expected one would be right, so the next letter is taken,
        // with z going round to a.
        if (wrong == expected)
            wrong = wrong == 'z' ? 'a' : static_cast<char>(wrong + 1);
        b.key(charKey(keyFor(wrong)), gap());
        return;
    }
    if (unit(random_) < sitting_->viewers / 20) {
        // F1 in the middle of a line drops the line and opens the help.
        inLine_ = false;
        b.key(keys::f(1), gap());
        b.key(keys::f(1), 1500 * millisecond);
        return;
    }
    b.key(charKey(keyFor(expected)), gap());
}

std::string learnerFileIn(const std::filesystem::path& home)
{
    for (const auto& entry : std::filesystem::directory_iterator(home)) {
        std::string name = entry.path().filename().string();
        // Eight characters and the four of ".qdc" make 12. With several such files the directory's
        // order decides which is returned.
        if (name.size() == 12 && name.ends_with(".qdc"))
            return name;
    }
    return {};
}

} // namespace soak
