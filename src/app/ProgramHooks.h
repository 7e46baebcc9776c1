#pragma once

// Puts every procedure and window the program has into the pending hooks that other parts call.
void installProgramHooks();
