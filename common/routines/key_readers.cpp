// Turning keystrokes into the keyCode the programs pass between them.
#include "common/routines/key_readers.h"

#include "common/record/key_codes.h"

// Drains the input and folds it into keyCode, fieldText and enterTabIndex, a later key overwriting
// what an earlier one set. readSpecialKeys never waits; waitKey repeats it between sleeps until
// lastKeyLength shows that a key came, and holdUntilKey flushes first so that older keys cannot
// end the wait. specialKeyPosition counts from 1, which keeps 0 free for a scan code that is not
// found.
int specialKeyPosition(const SessionRecord& r, int scanCode)
{
    std::string_view keys = r.specialKeys.view();
    std::size_t pos = keys.find(static_cast<char>(scanCode));
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

void readSpecialKeys(ProgramContext& c, KeyReading reading)
{
    SessionRecord& r = c.r;
    bool forFields = reading == KeyReading::forFields;
    c.lastKeyLength = 0;
    if (forFields)
        r.keyCode = keyCodes::none;
    for (;;) {
        std::string key = c.p.inkey();
        r.keyText = key;
        if (key.empty())
            return;
        // A two-byte key carries its scan code in the second byte. One that is not listed sets
        // keyCode to 0, even over an earlier match.
        if (key.size() == 2)
            r.keyCode = static_cast<std::int16_t>(specialKeyPosition(r, static_cast<unsigned char>(key[1])));
        if (forFields) {
            c.fieldText = key.substr(0, 1);
            if (key[0] == 27)
                r.keyCode = keyCodes::esc;
            else {
                // ESC takes the other branch, so enterTabIndex then keeps its previous value.
                std::size_t pos = r.enterTabKeys.view().find(key[0]);
                c.enterTabIndex = static_cast<std::int16_t>(pos == std::string_view::npos ? 0 : pos + 1);
            }
        }
        c.lastKeyLength = static_cast<std::int16_t>(key.size());
    }
}

void flushKeys(ProgramContext& c)
{
    while (!c.p.inkey().empty()) {
    }
}

void waitKey(ProgramContext& c)
{
    c.lastKeyLength = 0;
    for (;;) {
        readSpecialKeys(c);
        // A program finishing a termination request gets no key.
        if (c.lastKeyLength != 0 || c.p.ending())
            return;
        // Nothing else is due: the wait ends with a key or a signal.
        c.p.waitKeyUntil(noDeadline);
    }
}

void holdUntilKey(ProgramContext& c)
{
    flushKeys(c);
    waitKey(c);
}
