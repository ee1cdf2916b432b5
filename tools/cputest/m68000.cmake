# The 68000 single-step suite over the files of the data-movement,
# program-control and system-control instructions.
set(ZV_M68K_SUITE ${ZV_TESTDATA_DIR}/m68000)
set(ZV_M68K_CORE_FILES
    MOVE.b MOVE.w MOVE.l MOVE.q MOVEA.w MOVEA.l MOVEM.w MOVEM.l MOVEP.w MOVEP.l
    LEA PEA EXG SWAP EXT.w EXT.l LINK UNLINK
    Bcc BSR DBcc Scc JMP JSR RTS RTR RTE TRAP TRAPV CHK STOP RESET NOP
    MOVEfromSR MOVEtoSR MOVEtoCCR MOVEfromUSP MOVEtoUSP
    ANDItoCCR ANDItoSR ORItoCCR ORItoSR EORItoCCR EORItoSR
    ILLEGAL_LINEA ILLEGAL_LINEF)
if(EXISTS ${ZV_M68K_SUITE})
  set(files)
  foreach(name ${ZV_M68K_CORE_FILES})
    list(APPEND files ${ZV_M68K_SUITE}/${name}.json.gz)
  endforeach()
  add_test(NAME cputest_m68000_core COMMAND $<TARGET_FILE:cputest> m68000 ${files})
else()
  message(STATUS "68000 single-step suite not found in ${ZV_M68K_SUITE}: its ctest is left out")
endif()

# Address errors in program space are labelled by what took the odd address:
# jump, branch and return targets apart from PC-relative operand reads.
set(ZV_M68K_LABELS_FIXTURE ${PROJECT_SOURCE_DIR}/tests/fixtures/cputest/m68000_address_errors.json)
add_test(NAME cputest_m68000_skip_labels
         COMMAND sh -c "out=$(\"$0\" m68000 \"$1\") || exit 1; echo \"$out\"; \
echo \"$out\" | grep -q 'odd jump, branch or return target.*: 4$' && \
echo \"$out\" | grep -q 'PC-relative operand read.*: 2$' && \
echo \"$out\" | grep -q 'on a data access.*: 1$'"
                 $<TARGET_FILE:cputest> ${ZV_M68K_LABELS_FIXTURE})
