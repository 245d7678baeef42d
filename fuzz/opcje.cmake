# VELMIRA_FUZZ: libFuzzer targets for the parsers of outside input (fuzz/).
# When ON, everything is compiled with coverage instrumentation for libFuzzer
# (-fsanitize=fuzzer-no-link) and with AddressSanitizer and UndefinedBehaviorSanitizer,
# so that the libraries the targets link report what the fuzzer reaches in them.
# It composes with VELMIRA_SANITIZE (address,undefined on everything): the fuzzer
# instrumentation is added only here.
option(VELMIRA_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(VELMIRA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR
      "VELMIRA_FUZZ=ON needs clang (libFuzzer), but the C++ compiler is "
      "${CMAKE_CXX_COMPILER_ID} (${CMAKE_CXX_COMPILER}). Configure a separate build folder with "
      "-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++, e.g. fuzz/run.sh does so in build-fuzz/.")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
