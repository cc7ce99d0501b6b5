# Hardening of the posix release builds: stack protector, stack clash protection, control-flow
# protection, fortified libc calls, and full RELRO with immediate binding and no PLT (PIE is
# the compiler's default on Debian). The sanitizer and fuzz builds instrument the code their own
# way and go without; so do debug builds, where _FORTIFY_SOURCE does nothing without
# optimisation.
if(NOT DANKESHI_PLATFORM STREQUAL "posix" OR DANKESHI_SANITIZE OR DANKESHI_FUZZ)
  return()
endif()

include(CheckCXXCompilerFlag)
set(dankeshi_hardening_flags)
# -fno-plt goes with the immediate binding below: every library function is bound at start, so
# calls can go straight through the read-only GOT instead of through a PLT entry first.
foreach(flag IN ITEMS -fstack-protector-strong -fstack-clash-protection -fcf-protection -fno-plt)
  string(MAKE_C_IDENTIFIER "DANKESHI_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    list(APPEND dankeshi_hardening_flags ${flag})
  endif()
endforeach()
# A level that the compiler or the flags of the environment set already is replaced, not
# redefined (which would warn).
list(APPEND dankeshi_hardening_flags -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)

set(release $<NOT:$<CONFIG:Debug>>)
add_compile_options("$<${release}:${dankeshi_hardening_flags}>")
add_link_options("$<${release}:LINKER:-z,relro,-z,now>")
