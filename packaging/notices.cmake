# THIRD-PARTY-NOTICES.txt: the notices of the code of others that a package's program holds,
# taken at configure time from the licence files of the toolchain that builds it, so that they
# match it. dankeshi_third_party_notices(OUTPUT) writes it for the Windows build (dankeshi.exe
# links the MinGW-w64 runtime, winpthreads, libstdc++ and libgcc statically) and for the
# browser's (program.js holds emscripten's runtime and parts of its C and C++ libraries), with
# CR LF line ends; the Linux programs link only the shared libraries of Debian, whose packages
# carry their own notices, and have none. Each part comes with the copyright file that Debian
# installs for the package it is from (/usr/share/doc/PACKAGE/copyright): the whole file, or
# for emscripten, whose file covers its whole source tree, the paragraphs of the parts linked
# and the licences they name.

# The Debian package that installed FILE, in VARIABLE; the configure stops where there is none.
function(dankeshi_package_of variable file)
  file(REAL_PATH "${file}" path)
  execute_process(COMMAND dpkg-query --search "${path}" OUTPUT_VARIABLE found
                  RESULT_VARIABLE status ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT found MATCHES "^([^:, ]+)(:[^:, ]+)?: ")
    message(FATAL_ERROR "No Debian package installed ${path}: its notices cannot be found")
  endif()
  set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# The paragraphs of a machine-readable copyright file (COPYRIGHT) for the files under the
# PREFIXES given (and those of its "Files: *"), with the licences that they name, in VARIABLE.
function(dankeshi_copyright_paragraphs variable copyright)
  file(READ ${copyright} text)
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" ";" paragraphs "${text}")
  set(kept)
  set(licences)
  # A pattern of a Files: field that is "*" or starts with one of the prefixes.
  list(JOIN ARGN "|" wanted)
  string(REPLACE "." "\\." wanted "^(\\*$|${wanted})")
  foreach(paragraph IN LISTS paragraphs)
    if(NOT paragraph MATCHES "^Files:(([ \t\n]+[^ \t\n:]+)+)")
      continue()
    endif()
    string(REGEX MATCHALL "[^ \t\n]+" patterns "${CMAKE_MATCH_1}")
    foreach(pattern IN LISTS patterns)
      if(pattern MATCHES "${wanted}")
        string(APPEND kept "${paragraph}\n\n")
        if(paragraph MATCHES "\nLicense: *([^\n]+)")
          string(REGEX REPLACE " +(or|and) +" ";" names "${CMAKE_MATCH_1}")
          foreach(name IN LISTS names)
            string(REGEX REPLACE " +with .*" "" bare "${name}")
            list(APPEND licences "${name}" "${bare}")
          endforeach()
        endif()
        break()
      endif()
    endforeach()
  endforeach()
  foreach(paragraph IN LISTS paragraphs)
    if(paragraph MATCHES "^License: *([^\n]+)" AND CMAKE_MATCH_1 IN_LIST licences)
      string(APPEND kept "${paragraph}\n\n")
    endif()
  endforeach()
  string(REPLACE "${semicolon}" ";" kept "${kept}")
  set(${variable} "${kept}" PARENT_SCOPE)
endfunction()

function(dankeshi_third_party_notices output)
  set(line "----------------------------------------------------------------------------")
  if(DANKESHI_PLATFORM STREQUAL "windows")
    string(CONCAT text
      "dankeshi ${PROJECT_VERSION}: the notices of the code of others in dankeshi.exe\n"
      "\n"
      "dankeshi.exe is dankeshi's own code (LICENSE.txt) linked statically, so that it needs no\n"
      "DLL, with parts of the libraries of the MinGW-w64 toolchain that built it:\n"
      "\n"
      "- winpthreads, the POSIX threads of mingw-w64, on which the C++ library's threads and\n"
      "  locks are built: the MIT licence, whose notice travels with the program;\n"
      "- the mingw-w64 runtime, the start-up code and the C library's additions to msvcrt.dll:\n"
      "  the Zope Public License 2.1 and a few other permissive licences;\n"
      "- libstdc++ and libgcc, GCC's run-time libraries: the GNU GPL 3 with the GCC Runtime\n"
      "  Library Exception, which lets a program compiled with GCC hold them under the\n"
      "  program's own terms.\n"
      "\n"
      "Below, the copyright file of each Debian package that they come from, as installed with\n"
      "that toolchain.\n")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
                    OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(libraries ${libgcc})
    foreach(library IN ITEMS libwinpthread.a libmingwex.a crt2.o libstdc++.a)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
      list(APPEND libraries ${path})
    endforeach()
    # Packages with the same copyright file (GCC's C and C++ compilers) share one copy of it.
    set(files)
    foreach(library IN LISTS libraries)
      dankeshi_package_of(package ${library})
      set(copyright /usr/share/doc/${package}/copyright)
      file(SHA256 ${copyright} sum)
      if(NOT sum IN_LIST files)
        list(APPEND files ${sum})
        set(packages_${sum})
        set(copyright_${sum} ${copyright})
      endif()
      list(APPEND packages_${sum} ${package})
      list(REMOVE_DUPLICATES packages_${sum})
    endforeach()
    foreach(sum IN LISTS files)
      string(JOIN ", " packages ${packages_${sum}})
      file(READ ${copyright_${sum}} copyright)
      string(APPEND text "\n${line}\n${packages} (${copyright_${sum}}):\n${line}\n\n${copyright}")
    endforeach()
  elseif(DANKESHI_PLATFORM STREQUAL "web")
    string(CONCAT text
      "dankeshi ${PROJECT_VERSION}: the notices of the code of others in the page\n"
      "\n"
      "program.js is dankeshi's own code (LICENSE.txt) compiled to WebAssembly by emscripten,\n"
      "with emscripten's JavaScript runtime around it and parts of the libraries that\n"
      "emscripten links into every program:\n"
      "\n"
      "- emscripten's runtime and its own system code, its memory allocator (emmalloc) among\n"
      "  it: the MIT licence or the University of Illinois/NCSA Open Source License;\n"
      "- the C library, from musl: the MIT licence;\n"
      "- libc++, libc++abi and compiler-rt, from LLVM: the Apache License 2.0 with LLVM\n"
      "  Exceptions, which let their parts compiled into a program go without their notices.\n"
      "\n"
      "Below, the paragraphs for these parts and their licences from the copyright file of\n"
      "Debian's emscripten package that built it.\n")
    dankeshi_package_of(package ${CMAKE_CXX_COMPILER})
    set(copyright /usr/share/doc/${package}/copyright)
    dankeshi_copyright_paragraphs(paragraphs ${copyright} src/ system/lib/libc/
                                  system/lib/libcxx/ system/lib/libcxxabi/
                                  system/lib/compiler-rt/)
    string(APPEND text "\n${line}\n${package} (${copyright}), in part:\n${line}\n\n${paragraphs}")
  else()
    message(FATAL_ERROR "dankeshi_third_party_notices: the posix programs hold no code of others")
  endif()
  string(REGEX REPLACE "\n+$" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${output} "${text}")
endfunction()
