// The program's own table of the shell's seams, installed at start-up.
#pragma once

void UiInstallSeams();
