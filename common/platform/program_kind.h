// The four programs of the tutor, as a hand-off names them.
#pragma once

enum class ProgramKind { Coach, Desk, Board, Drill };
