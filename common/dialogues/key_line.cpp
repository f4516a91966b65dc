// Drawing the function-key labels of row 25.
#include "common/dialogues/key_line.h"

#include "common/dialogues/prompts.h"

// Labels go down first because the key names overwrite them in place, so each column must point at
// that name's spot in `labels`.
void drawKeyLine(ProgramContext& c, std::string_view labels, std::initializer_list<KeyName> keys)
{
    Console& con = c.con();
    con.locate(25, 1);
    con.print(labels.substr(0, screenColumns - 1));
    setReverseColour(c);
    for (const KeyName& key : keys) {
        con.locate(25, key.column);
        con.print(key.name);
    }
    setNormalColour(c);
}
