// The notice of a window too small for the screen: what size the window
// is, what the tutor needs and how to get there, a paragraph a line.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> sizeNotice(int rows, int columns, bool lessonPaused);
