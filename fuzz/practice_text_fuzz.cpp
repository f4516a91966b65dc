// The practice text reader: any file is refilled into lines no wider than
// the lesson line, each made only of characters the layout types, and the
// check before the start either refuses it or lets it through.
#include "common/keyboard/keyboard_layouts.h"
#include "drill/practice_text.h"
#include "fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const drill::TypeableSet typeable = [] {
        SessionRecord r {};
        buildLayoutStrings(r, "D");
        return drill::typeableOf(r.layoutUnshifted.view(), r.layoutShifted.view());
    }();
    std::string text(fuzzing::bytesOf(data, size));
    for (int width : { 1, 7, 55 }) {
        drill::PracticeText practice(drill::textInMemory(text), typeable, width);
        while (std::optional<std::string> line = practice.nextLine()) {
            if (line->empty() || line->size() > static_cast<std::size_t>(width) || line->front() == ' ' || line->back() == ' ')
                std::abort();
            for (unsigned char ch : *line)
                if (ch >= 128 || !typeable[ch])
                    std::abort();
        }
    }
    auto source = drill::textInMemory(text);
    drill::RefusedCharacters refused = drill::findRefusedCharacters(*source, typeable, 3);
    if (refused.first.size() > 3 || refused.count < static_cast<long>(refused.first.size()))
        std::abort();
    return 0;
}
