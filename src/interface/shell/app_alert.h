// The error box of the whole program.
#pragma once

// The error box: "Zorvane Warning" when warning is non-zero, else "Zorvane
// Error". Audio stops while it shows. The host shows it; without a host's
// error box the text goes to standard error. Returns 0.
int AppAlert(const char* text, int warning);
