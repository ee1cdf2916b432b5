# The whole 68000 single-step suite (every file of the folder) through cputest.
# Without the test data the test reports itself skipped.
set(ZV_M68000_SUITE "${ZV_TESTDATA_DIR}/m68000")
add_test(NAME cputest_m68000_all
         COMMAND sh -c "if [ -d \"$1\" ]; then exec \"$0\" m68000 \"$1\"; else echo \"no 68000 test data in $1\"; exit 77; fi"
                 $<TARGET_FILE:cputest> ${ZV_M68000_SUITE})
set_tests_properties(cputest_m68000_all PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
