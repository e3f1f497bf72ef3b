// Ctrl-C and termination end a render through the ordinary error path, so that the temporary
// file is removed instead of left behind.
#pragma once

void catchInterruptions();
// Throws ToolError once an interruption has arrived.
void stopIfInterrupted();
