// Starts `coach` as a process of its own; an unknown keyboard setting is
// reported once, on the terminal before the tutor takes it over.
#include "coach/coach_program.h"

#include "common/handoff/program_main.h"
#include "common/keyboard/keyboard_setting.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (KeyboardSetting setting = keyboardSetting(); setting.unknown)
        std::fprintf(stderr, "%s\n", unknownKeyboardLine(setting).c_str());
    return programMain("coach", coach::run, argc, argv);
}
