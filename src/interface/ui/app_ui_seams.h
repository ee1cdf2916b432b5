// The program's own table of the shell's seams, installed at start-up.
#pragma once

void UiInstallSeams();

// Connects the menu commands to the features behind them (MenuFeatures).
void UiConnectMenuFeatures();
