# Z80 suite runs: the single-step suite and the ZEXDOC exerciser.
add_test(NAME cputest.z80.singlestep
         COMMAND $<TARGET_FILE:cputest> z80 ${ZV_TESTDATA_DIR}/z80/singlestep)
add_test(NAME cputest.z80.zexdoc
         COMMAND $<TARGET_FILE:cputest> zex ${ZV_TESTDATA_DIR}/z80/zexdoc.com)
# ZEXDOC runs billions of instructions: too slow under the sanitizers.
set_tests_properties(cputest.z80.zexdoc PROPERTIES LABELS release-only TIMEOUT 600)
set_tests_properties(cputest.z80.singlestep PROPERTIES TIMEOUT 900)
