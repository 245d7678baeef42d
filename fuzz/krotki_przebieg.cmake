# One short libFuzzer run of CEL from the seed corpus KORPUS, copied into ROBOCZY first so
# that the committed corpus never grows. Fails when the target finds a fault (crash, leak,
# sanitizer report, hang, excessive memory) or cannot run.
foreach(v CEL KORPUS ROBOCZY CZAS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "krotki_przebieg.cmake: brak -D${v}")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${KORPUS}")
  message(FATAL_ERROR "Brak korpusu ${KORPUS}")
endif()
file(REMOVE_RECURSE "${ROBOCZY}")
file(MAKE_DIRECTORY "${ROBOCZY}/korpus" "${ROBOCZY}/artefakty")
file(GLOB _pliki "${KORPUS}/*")
file(COPY ${_pliki} DESTINATION "${ROBOCZY}/korpus")
execute_process(
  COMMAND "${CEL}" -max_total_time=${CZAS} -rss_limit_mb=1024 -timeout=10 -print_final_stats=1
          -artifact_prefix=${ROBOCZY}/artefakty/ "${ROBOCZY}/korpus"
  WORKING_DIRECTORY "${ROBOCZY}"
  RESULT_VARIABLE _wynik)
if(NOT _wynik EQUAL 0)
  file(GLOB _artefakty "${ROBOCZY}/artefakty/*")
  message(FATAL_ERROR "${CEL} zakończył się kodem ${_wynik}; wejścia: ${_artefakty}")
endif()
