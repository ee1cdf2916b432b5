// zvrun with the program's driver list.
#include "zvrun.h"

int main(int argc, char** argv) { return ZvrunMain(argc, argv); }
