# The native build: dankeshi and dankeshi-utf8, hardened and optimised across their objects in a
# release build (the sanitizer and fuzz builds instrument the code their own way), with the unit
# tests and the end-to-end suite (tests/) where GoogleTest is installed.
set(DANKESHI_PROGRAMS dankeshi dankeshi_dialogue dankeshi-utf8 dankeshi_utf8_dialogue)
if(NOT (DANKESHI_SANITIZE OR DANKESHI_FUZZ))
  include(cmake/Optimization.cmake)
  # Stack protector, stack clash and control-flow protection, fortified libc calls (a level set
  # already replaced), full RELRO with every call straight through the read-only GOT (no PLT).
  # PIE is Debian's default; a debug build has no optimisation for _FORTIFY_SOURCE.
  include(CheckCXXCompilerFlag)
  set(hardening)
  foreach(flag IN ITEMS -fstack-protector-strong -fstack-clash-protection -fcf-protection -fno-plt)
    string(MAKE_C_IDENTIFIER "DANKESHI_HAS${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported})
      list(APPEND hardening ${flag})
    endif()
  endforeach()
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${hardening};-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options("$<$<NOT:$<CONFIG:Debug>>:LINKER:-z,relro,-z,now>")
endif()

# Without GoogleTest a player still gets the programs: the tests are left out, with a notice.
if(BUILD_TESTING)
  find_package(GTest)
  if(GTest_FOUND)
    set(DANKESHI_PLATFORM_FOLDERS tests)
  else()
    message(NOTICE "GoogleTest not found: building without the tests "
                   "(apt-get install libgtest-dev)")
    set(BUILD_TESTING OFF)
  endif()
endif()
