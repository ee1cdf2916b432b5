// zvrun's test build: the same tool with the test sets as its driver list
// (never part of the program's list).
#include "zvrun.h"
#include "zvrun_sets.h"

int main(int argc, char** argv) {
  zvtest::ZvrunInstallSets();
  return ZvrunMain(argc, argv);
}
