// Placeholder until the file layer lands.
#include "common/platform/files.h"
#include "common/platform/printer.h"

struct Files::OpenFile {};
Files::Files(DriveConfig d, Printer& p) : drives_(std::move(d)), printer_(p) {}
Files::~Files() = default;
void Files::closeAll() {}
