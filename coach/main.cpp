// Starts `coach` as a process of its own; an unknown keyboard setting is
// reported once, on the terminal before the tutor takes it over, and a
// practice text or test length that cannot be used ends the start there.
#include "coach/coach_program.h"

#include "common/handoff/program_main.h"
#include "common/handoff/session_fd.h"
#include "common/keyboard/keyboard_setting.h"
#include "common/os/practice_settings.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (KeyboardSetting setting = keyboardSetting(); setting.unknown)
        std::fprintf(stderr, "%s\n", unknownKeyboardLine(setting).c_str());
    // Checked when the user starts the tutor, not when a run restarts coach
    // with the terminal already taken over.
    if (!sessionFd::offered())
        if (std::optional<SettingRefusal> refusal = refusedPracticeSettings()) {
            std::fprintf(stderr, "%s\n", refusal->line.c_str());
            return refusal->exitStatus;
        }
    return programMain(ProgramKind::Coach, coach::run, argc, argv);
}
