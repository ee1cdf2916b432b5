# Z80 suite runs: the single-step suite and the ZEXDOC exerciser. Without the
# test data each reports itself skipped.
set(ZV_Z80_DATA "${ZV_TESTDATA_DIR}/z80")
set(ZV_SKIP_WITHOUT "if [ -e \"$1\" ]; then exec \"$0\" \"$2\" \"$1\"; else echo \"no Z80 test data at $1\"; exit 77; fi")
add_test(NAME cputest.z80.singlestep
         COMMAND sh -c "${ZV_SKIP_WITHOUT}" $<TARGET_FILE:cputest> ${ZV_Z80_DATA}/singlestep z80)
add_test(NAME cputest.z80.zexdoc
         COMMAND sh -c "${ZV_SKIP_WITHOUT}" $<TARGET_FILE:cputest> ${ZV_Z80_DATA}/zexdoc.com zex)
# ZEXDOC runs billions of instructions: too slow under the sanitizers.
set_tests_properties(cputest.z80.zexdoc PROPERTIES LABELS release-only TIMEOUT 600 SKIP_RETURN_CODE 77)
set_tests_properties(cputest.z80.singlestep PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77)
