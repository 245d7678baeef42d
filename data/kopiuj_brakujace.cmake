# cmake -DZRODLO=DIR -DCEL=DIR -P kopiuj_brakujace.cmake
# Copies every file of ZRODLO into CEL where CEL has no file of that name. A file already in
# CEL is never touched: it may hold the unit's data. Each copy goes under a temporary name
# first, so an interrupted build leaves no half-written database behind.
if(NOT ZRODLO OR NOT CEL)
  message(FATAL_ERROR "użycie: cmake -DZRODLO=KATALOG -DCEL=KATALOG -P kopiuj_brakujace.cmake")
endif()
file(GLOB _pliki RELATIVE "${ZRODLO}" "${ZRODLO}/*")
file(MAKE_DIRECTORY "${CEL}")
foreach(_p IN LISTS _pliki)
  if(IS_DIRECTORY "${ZRODLO}/${_p}")
    continue()
  endif()
  if(EXISTS "${CEL}/${_p}" OR IS_SYMLINK "${CEL}/${_p}")
    continue()
  endif()
  file(COPY_FILE "${ZRODLO}/${_p}" "${CEL}/${_p}.kopia" RESULT _wynik)
  if(_wynik)
    file(REMOVE "${CEL}/${_p}.kopia")
    message(FATAL_ERROR "Nie można skopiować ${ZRODLO}/${_p} do ${CEL}: ${_wynik}")
  endif()
  # NO_REPLACE: a file that appeared meanwhile is still not overwritten. Where it is done by
  # a hard link the temporary name stays, so it is removed in any case.
  file(RENAME "${CEL}/${_p}.kopia" "${CEL}/${_p}" NO_REPLACE RESULT _wynik)
  file(REMOVE "${CEL}/${_p}.kopia")
  if(NOT EXISTS "${CEL}/${_p}")
    message(FATAL_ERROR "Nie można utworzyć ${CEL}/${_p}: ${_wynik}")
  endif()
  if(NOT _wynik)
    message(STATUS "Utworzono ${CEL}/${_p}")
  endif()
endforeach()
